/*
 * Builds a panel with a row of buttons over a grid and ties its timers, menu item and mouse press
 * to handlers. The constructor creates the child windows, arranges them in sizers, connects the
 * handlers and only then starts the refresh timer; the destructor stops the timers first and then
 * disconnects. Both go through BindHandlers, so one list of links serves both directions. The
 * timer and menu handlers are virtual and bound to this object, so an override in a derived class
 * receives the events.
 */
#include "orders/HeldOrderListUI.h"

#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>

#include "orders/HandlerLinks.h"
#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kHeldFirstRefreshMilliseconds = 200;
} // namespace

// The timers all report to this panel and are told apart by id alone, so `labels.bulkTimerId` must
// differ from RefreshTimerId and FitTimerId, or one timer's tick would reach the other's handler.
HeldOrderListUI::HeldOrderListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                                 const Labels& labels, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_Menu(std::make_unique<wxMenu>()),
      m_RefreshTimer(this, RefreshTimerId), m_BulkTimer(this, labels.bulkTimerId),
      m_FitTimer(this, FitTimerId)
{
    m_AccountCombo = new TIKOProAccountCombo(this, AccountPickerId);
    // Wide enough to show a whole account id.
    m_AccountCombo->SetMinSize(wxSize(110, -1));
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    m_WithdrawSelectedButton =
        new CustomButton(this, WithdrawSelectedId, "Withdraw Selected", wxDefaultPosition, wxDefaultSize, 0);
    m_NewBuyButton = new CustomButton(this, NewBuyId, labels.newBuy, wxDefaultPosition, wxDefaultSize, 0);
    m_NewSellButton = new CustomButton(this, NewSellId, labels.newSell, wxDefaultPosition, wxDefaultSize, 0);
    m_BoardPanel = new BoardPanel(this, reference, accounts);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    m_Menu->Append(WithdrawMenuId, "Withdraw");

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_AccountCombo, 0, 0, 0);
    for (CustomButton* button : {m_RefreshButton, m_WithdrawSelectedButton, m_NewBuyButton, m_NewSellButton})
        row->Add(button, 0, 0, 0);
    // A stretching spacer takes the spare width, which pushes the board panel to the right end of
    // the row.
    row->Add(0, 0, 1, 0, 0);
    row->Add(m_BoardPanel, 0, 0, 0);
    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(m_Grid, 1, wxALL | wxEXPAND, 0);
    if (labels.notice)
    {
        // Grid and notice have the same proportion, so they split the height while both are shown;
        // a hidden one leaves its room to the other.
        m_Notice = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(400, 300),
                                      wxRE_MULTILINE | wxRE_READONLY | wxBORDER_NONE | wxHSCROLL | wxVSCROLL);
        body->Add(m_Notice, 1, wxALL | wxEXPAND, 0);
    }
    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(row, 0, wxEXPAND, 0);
    main->Add(body, 1, wxEXPAND, 0);
    SetSizer(main);
    Layout();
    main->Fit(this);

    BindHandlers(true);
    Bind(wxEVT_RIGHT_DOWN, &HeldOrderListUI::OnRightDown, this);
    // Started without the one-shot flag, the timer keeps ticking at this interval until a handler
    // stops it or starts it with another.
    m_RefreshTimer.Start(kHeldFirstRefreshMilliseconds);
}

HeldOrderListUI::~HeldOrderListUI()
{
    for (wxTimer* timer : {&m_RefreshTimer, &m_BulkTimer, &m_FitTimer})
        timer->Stop();
    Unbind(wxEVT_RIGHT_DOWN, &HeldOrderListUI::OnRightDown, this);
    BindHandlers(false);
}

void HeldOrderListUI::ShowMenu(const wxPoint& position)
{
    // Popped up on the panel, so the item reaches this layout's handler.
    MenuPopup::Show(*this, *m_Menu, position);
}

// Mouse events do not travel from a child window to its parent, so a right press on the grid does
// not arrive here.
void HeldOrderListUI::OnRightDown(wxMouseEvent& event)
{
    ShowMenu(event.GetPosition());
}

// Unbinding must name the same event, handler and id as binding did, so a link added here is also
// removed by the destructor.
void HeldOrderListUI::BindHandlers(bool bind)
{
    using Self = HeldOrderListUI;
    const HandlerLinks link(bind);
    link(this, wxEVT_ERASE_BACKGROUND, &Self::OnEraseBackground, this);
    link(this, wxEVT_TIMER, &Self::OnRefreshTimer, this, RefreshTimerId);
    // The id is taken from the timer because the labels are not kept after construction, and the
    // destructor needs the same id.
    link(this, wxEVT_TIMER, &Self::OnWithdrawSelectedTimer, this, m_BulkTimer.GetId());
    link(this, wxEVT_MENU, &Self::OnWithdrawMenu, this, WithdrawMenuId);
    link(this, wxEVT_TIMER, &Self::OnFitTimer, this, FitTimerId);
}
