/*
 * Builds the trade list's widgets and starts its two timers, whose ticks go to virtual handlers
 * that the derived panel overrides. The children come first, then the nested sizers, then the
 * bindings and last the timers, so a tick finds the whole layout in place. BindHandlers serves
 * both the constructor and the destructor.
 */
#include "panels/account/TradeListUI.h"

#include <wx/sizer.h>

#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kTradeListUiRepaintMs = 200;
} // namespace

TradeListUI::TradeListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id,
                         const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this, RefreshTimerId),
      m_ReloadTimer(this, ReloadTimerId)
{
    m_AccountCombo = new TIKOProAccountCombo(this, AccountPickerId);
    // Wide enough to show a whole account id.
    m_AccountCombo->SetMinSize(wxSize(110, -1));
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    // The bar is the list's export alone (TradeList keeps only it).
    m_BoardPanel = new BoardPanel(this, reference, accounts, BoardPanelParts::None());
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");

    auto* picker = new wxBoxSizer(wxHORIZONTAL);
    picker->Add(m_AccountCombo, 0, wxEXPAND, 0);
    auto* bar = new wxBoxSizer(wxVERTICAL);
    bar->Add(m_BoardPanel, 0, wxEXPAND, 0);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_RefreshButton, 0, wxEXPAND, 0);
    // An empty stretching cell takes the spare width and pushes the export bar to the right edge,
    // away from Refresh.
    buttons->Add(0, 0, 1, wxEXPAND, 0);
    buttons->Add(bar, 0, 0, 0);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(picker, 0, 0, 0);
    header->Add(buttons, 1, 0, 0);
    auto* grid = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(m_Grid, 1, wxEXPAND, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(header, 0, wxEXPAND, 0);
    // The grid alone has proportion 1 here, so extra height goes to it while the header keeps its
    // own.
    top->Add(grid, 1, wxEXPAND, 0);
    SetSizer(top);
    Layout();
    top->Fit(this);

    // Bound before the timers start, so that the first tick already has its handler.
    BindHandlers(true);
    m_RefreshTimer.Start(kTradeListUiRepaintMs);
    // The shortest period there is: the first reload runs as soon as the
    // events are handled, with whatever the engine holds already.
    m_ReloadTimer.Start(0);
}

TradeListUI::~TradeListUI()
{
    // Both timers stop before their handlers are unbound. By now the derived part is gone, and a
    // tick could reach only the base's handlers.
    m_RefreshTimer.Stop();
    m_ReloadTimer.Stop();
    BindHandlers(false);
}

void TradeListUI::BindHandlers(bool bind)
{
    // Unbind finds a handler only by the same event, method, object and id it was bound with. The
    // two lists must therefore match line by line: a handler added to one needs its twin in the
    // other.
    if (bind)
    {
        Bind(wxEVT_ERASE_BACKGROUND, &TradeListUI::OnEraseBackground, this);
        Bind(wxEVT_TIMER, &TradeListUI::OnRefreshTimer, this, RefreshTimerId);
        Bind(wxEVT_TIMER, &TradeListUI::OnReloadTimer, this, ReloadTimerId);
        return;
    }
    Unbind(wxEVT_ERASE_BACKGROUND, &TradeListUI::OnEraseBackground, this);
    Unbind(wxEVT_TIMER, &TradeListUI::OnRefreshTimer, this, RefreshTimerId);
    Unbind(wxEVT_TIMER, &TradeListUI::OnReloadTimer, this, ReloadTimerId);
}
