/*
 * Builds the list's layout as a header row over a grid row and sends its events to virtual
 * handlers, which a derived panel overrides without binding them again. The buttons' presses are
 * not bound here, so a derived panel has to bind them by id, as WDList does.
 */
#include "panels/account/WDListUI.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

WDListUI::WDListUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id,
                   const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_Menu(std::make_unique<wxMenu>()),
      m_RefreshTimer(this)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    m_AccountCombo = new TIKOProAccountCombo(this, AccountId);
    header->Add(m_AccountCombo, 0, wxEXPAND, 0);
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    header->Add(m_RefreshButton, 0, wxEXPAND, 0);
    // An empty item with a 5 pixel border on each side makes a fixed gap of 10 pixels.
    header->Add(0, 0, 0, wxEXPAND | wxALL, 5);
    m_NewWithdrawButton =
        new CustomButton(this, NewWithdrawId, "New Cash Withdraw", wxDefaultPosition, wxDefaultSize, 0);
    header->Add(m_NewWithdrawButton, 0, wxEXPAND, 0);
    // This spacer and the board bar both have proportion 1, so they share the width left over by
    // the picker and the buttons.
    header->Add(0, 0, 1, wxEXPAND | wxALL, 5);
    m_Board = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    header->Add(m_Board, 1, wxEXPAND, 0);
    top->Add(header, 0, wxEXPAND, 0);

    auto* gridRow = new wxBoxSizer(wxHORIZONTAL);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    gridRow->Add(m_Grid, 1, wxEXPAND, 0);
    // The header is item 0 of the top sizer and the grid row item 1. WDList inserts its failure
    // line at index 1, between the two, so another row added above the grid would shift that
    // place.
    top->Add(gridRow, 1, wxEXPAND, 0);
    m_Menu->Append(CancelId, "Cancel");
    SetSizer(top);
    Layout();
    top->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &WDListUI::OnEraseBackground, this);
    Bind(wxEVT_MENU, &WDListUI::OnCancelMenu, this, CancelId);
    Bind(wxEVT_TIMER, &WDListUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
    m_Grid->GetGrid()->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &WDListUI::OnCellRightClick, this);
    m_Grid->Bind(wxEVT_RIGHT_DOWN, &WDListUI::OnHostRightDown, this);
    // Fires once; the default handler does not start it again, so repeated repaints depend on the
    // override, as in WDList.
    m_RefreshTimer.StartOnce(200);
}

WDListUI::~WDListUI()
{
    // The timer stops before its handler is unbound. The Unbind calls must mirror the
    // constructor's Bind calls, ids included, or the entries stay bound.
    m_RefreshTimer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &WDListUI::OnEraseBackground, this);
    Unbind(wxEVT_MENU, &WDListUI::OnCancelMenu, this, CancelId);
    Unbind(wxEVT_TIMER, &WDListUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
    m_Grid->GetGrid()->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &WDListUI::OnCellRightClick, this);
    m_Grid->Unbind(wxEVT_RIGHT_DOWN, &WDListUI::OnHostRightDown, this);
}

void WDListUI::OnCellRightClick(wxGridEvent& event)
{
    event.Skip();
}

void WDListUI::OnHostRightDown(wxMouseEvent& event)
{
    // The press is relative to the grid host, while ShowMenu expects panel coordinates, hence the
    // way through the screen.
    ShowMenu(ScreenToClient(m_Grid->ClientToScreen(event.GetPosition())));
}

void WDListUI::ShowMenu(const wxPoint& position)
{
    // Popped up on the panel, so "Cancel" reaches this layout's handler.
    MenuPopup::Show(*this, *m_Menu, position);
}
