/*
 * Builds the account row, the board bar and the grid host, and drives a repeating repaint tick.
 * The constructor creates the children, nests them in sizers and only then binds the erase and
 * timer handlers and starts the timer. A derived panel does its work by overriding the virtual
 * tick handler bound here. The destructor undoes this in the order stop, then unbind.
 */
#include "panels/account/TradeHistoryUI.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kTradeHistoryUiRepaintMs = 200;
} // namespace

TradeHistoryUI::TradeHistoryUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id,
                               const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this, RefreshTimerId)
{
    m_AccountLabel = new wxStaticText(this, wxID_ANY, "Account:");
    m_AccountCombo = new TIKOProAccountCombo(this, AccountPickerId);
    // Wide enough to show a whole account id.
    m_AccountCombo->SetMinSize(wxSize(110, -1));
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    m_BoardPanel = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");

    auto* header = new wxBoxSizer(wxHORIZONTAL);
    header->Add(m_AccountLabel, 0, wxALIGN_CENTER_VERTICAL, 0);
    header->Add(m_AccountCombo, 0, wxEXPAND, 0);
    header->Add(m_RefreshButton, 0, wxEXPAND, 0);
    // Proportion 1 gives the board bar all the width that the label, picker and button leave over.
    header->Add(m_BoardPanel, 1, wxEXPAND, 0);
    auto* grid = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(m_Grid, 1, wxEXPAND, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(header, 0, wxEXPAND, 0);
    top->Add(grid, 1, wxEXPAND, 0);
    SetSizer(top);
    Layout();
    top->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &TradeHistoryUI::OnEraseBackground, this);
    // The handler is virtual, so binding the base's member pointer still reaches the derived
    // panel's override.
    Bind(wxEVT_TIMER, &TradeHistoryUI::OnRefreshTimer, this, RefreshTimerId);
    m_RefreshTimer.Start(kTradeHistoryUiRepaintMs);
}

TradeHistoryUI::~TradeHistoryUI()
{
    // Stopped first, so no new tick starts while the handlers are being taken off.
    m_RefreshTimer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &TradeHistoryUI::OnEraseBackground, this);
    Unbind(wxEVT_TIMER, &TradeHistoryUI::OnRefreshTimer, this, RefreshTimerId);
}
