/*
 * Builds the order list's controls, nests them in sizers and routes its timers, menu items and
 * erase event to virtual handlers. A derived panel overrides those handlers to do the work, while
 * this layer only creates, places, binds and starts. BindHandlers holds the one table of links,
 * run with true at the end of construction and with false in the destructor. A new timer therefore
 * has to be added in three places: the constructor's initialisers, the destructor's stop list and
 * that table.
 */
#include "orders/OrderListUI.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "orders/HandlerLinks.h"
#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kFirstRefreshMilliseconds = 200;
} // namespace

OrderListUI::OrderListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_Menu(std::make_unique<wxMenu>()),
      m_PinTimer(this, PinTimerId), m_Timer1004(this, Timer1004Id), m_RefreshTimer(this, RefreshTimerId),
      m_ReloadTimer(this, ReloadTimerId), m_WithdrawQueueTimer(this, WithdrawQueueTimerId),
      m_WithdrawTimer(this, WithdrawTimerId), m_AmendTimer(this, AmendTimerId), m_FitTimer(this, FitTimerId)
{
    // The child windows belong to this panel, which deletes them, so the members are plain
    // pointers. The popup menu has no such parent and is held by a unique_ptr instead.
    m_AccountCombo = new TIKOProAccountCombo(this, AccountPickerId);
    // Wide enough to show a whole account id.
    m_AccountCombo->SetMinSize(wxSize(110, -1));
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    m_WithdrawSelectedButton =
        new CustomButton(this, WithdrawSelectedId, "Withdraw Selected", wxDefaultPosition, wxDefaultSize, 0);
    // The bar is the list's export alone (OrderList::KeepOnlyExport).
    m_BoardPanel = new BoardPanel(this, reference, accounts, BoardPanelParts::None());
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    m_Menu->Append(AmendMenuId, "Amend");
    m_Menu->Append(WithdrawMenuId, "Withdraw");
    m_Menu->Append(TrackOrderMenuId, "Track Order");

    auto* picker = new wxBoxSizer(wxHORIZONTAL);
    picker->Add(m_AccountCombo, 0, 0, 0);
    auto* bar = new wxBoxSizer(wxVERTICAL);
    bar->Add(m_BoardPanel, 0, 0, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_RefreshButton, 0, 0, 0);
    buttons->Add(0, 0, 0, 0, 0);
    buttons->Add(m_WithdrawSelectedButton, 0, 0, 0);
    // A stretching spacer: it takes the width left over in the button row and so pushes the bar to
    // the right edge.
    buttons->Add(0, 0, 1, 0, 0);
    buttons->Add(bar, 0, 0, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(picker, 0, 0, 0);
    row->Add(buttons, 1, 0, 0);
    auto* grid = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(m_Grid, 1, wxALL | wxEXPAND, 0);
    auto* main = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 keeps the top row at its own height; the grid below has proportion 1 and takes
    // all the height that remains.
    main->Add(row, 0, wxEXPAND, 0);
    main->Add(grid, 1, wxEXPAND, 0);
    SetSizer(main);
    Layout();
    main->Fit(this);

    BindHandlers(true);
    Bind(wxEVT_RIGHT_DOWN, &OrderListUI::OnRightDown, this);
    // Start repeats by default, so this timer goes on firing every 200 ms until it is stopped or
    // started again with another period.
    m_RefreshTimer.Start(kFirstRefreshMilliseconds);
    // The shortest period there is: the first reload runs as soon as the
    // events are handled, with whatever the engine holds already.
    m_ReloadTimer.Start(0);
}

// A derived panel's part is already destroyed when this body runs, so a late event could no longer
// reach its overrides. Timers are stopped first, then the links are taken away.
OrderListUI::~OrderListUI()
{
    for (wxTimer* timer : {&m_PinTimer, &m_Timer1004, &m_RefreshTimer, &m_ReloadTimer, &m_WithdrawQueueTimer,
                           &m_WithdrawTimer, &m_AmendTimer, &m_FitTimer})
        timer->Stop();
    Unbind(wxEVT_RIGHT_DOWN, &OrderListUI::OnRightDown, this);
    BindHandlers(false);
}

void OrderListUI::ShowMenu(const wxPoint& position)
{
    // Popped up on the panel, so the items reach this layout's handlers.
    MenuPopup::Show(*this, *m_Menu, position);
}

void OrderListUI::OnRightDown(wxMouseEvent& event)
{
    // The event is not skipped, so the press ends here. Its position is already in this panel's
    // client coordinates, as ShowMenu expects.
    ShowMenu(event.GetPosition());
}

void OrderListUI::BindHandlers(bool bind)
{
    using Self = OrderListUI;
    // The same list serves both directions because unbinding has to name the same event, method,
    // sink and id as the binding did. The methods are virtual, so a link made here calls the
    // derived panel's override.
    const HandlerLinks link(bind);
    link(this, wxEVT_ERASE_BACKGROUND, &Self::OnEraseBackground, this);
    // All the timers send the same event type to this panel and only the id tells them apart: 1005
    // runs OnRefreshTimer, 1006 OnReloadTimer.
    link(this, wxEVT_TIMER, &Self::OnPinTimer, this, PinTimerId);
    link(this, wxEVT_TIMER, &Self::OnTimer1004, this, Timer1004Id);
    link(this, wxEVT_TIMER, &Self::OnRefreshTimer, this, RefreshTimerId);
    link(this, wxEVT_TIMER, &Self::OnReloadTimer, this, ReloadTimerId);
    link(this, wxEVT_TIMER, &Self::OnWithdrawQueueTimer, this, WithdrawQueueTimerId);
    link(this, wxEVT_TIMER, &Self::OnWithdrawTimer, this, WithdrawTimerId);
    link(this, wxEVT_TIMER, &Self::OnAmendTimer, this, AmendTimerId);
    // A popped-up menu's items reach the window it was popped up on.
    link(this, wxEVT_MENU, &Self::OnAmendMenu, this, AmendMenuId);
    link(this, wxEVT_MENU, &Self::OnWithdrawMenu, this, WithdrawMenuId);
    link(this, wxEVT_MENU, &Self::OnTrackOrderMenu, this, TrackOrderMenuId);
    link(this, wxEVT_TIMER, &Self::OnFitTimer, this, FitTimerId);
}
