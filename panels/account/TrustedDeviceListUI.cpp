/*
 * Builds the panel's sizers and controls, then routes events to virtual handlers that a derived
 * panel overrides. The handlers are bound through pointers to virtual members, so an override
 * receives the event without binding anything itself. A press of "Refresh" is not bound here.
 */
#include "panels/account/TrustedDeviceListUI.h"

#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/UltimateGrid.h"

TrustedDeviceListUI::TrustedDeviceListUI(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_Menu(std::make_unique<wxMenu>()),
      m_RefreshTimer(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    buttons->Add(m_RefreshButton, 0, wxALL, 2);
    column->Add(buttons, 0, wxEXPAND, 0);
    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    column->Add(m_Grid, 1, wxEXPAND, 0);
    m_Menu->Append(RemoveId, "Remove");
    SetSizer(column);
    Layout();

    Bind(wxEVT_ERASE_BACKGROUND, &TrustedDeviceListUI::OnEraseBackground, this);
    Bind(wxEVT_MENU, &TrustedDeviceListUI::OnRemoveMenu, this, RemoveId);
    Bind(wxEVT_TIMER, &TrustedDeviceListUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
    m_Grid->GetGrid()->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &TrustedDeviceListUI::OnCellRightClick, this);
    m_Grid->Bind(wxEVT_RIGHT_DOWN, &TrustedDeviceListUI::OnHostRightDown, this);
    // One shot only: a derived handler that wants further ticks has to start the timer again.
    m_RefreshTimer.StartOnce(200);
}

TrustedDeviceListUI::~TrustedDeviceListUI()
{
    // Each Unbind repeats the arguments of its Bind, since wxWidgets removes only a matching
    // entry. The grid is a child window and still exists at this point.
    m_RefreshTimer.Stop();
    Unbind(wxEVT_ERASE_BACKGROUND, &TrustedDeviceListUI::OnEraseBackground, this);
    Unbind(wxEVT_MENU, &TrustedDeviceListUI::OnRemoveMenu, this, RemoveId);
    Unbind(wxEVT_TIMER, &TrustedDeviceListUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
    m_Grid->GetGrid()->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &TrustedDeviceListUI::OnCellRightClick, this);
    m_Grid->Unbind(wxEVT_RIGHT_DOWN, &TrustedDeviceListUI::OnHostRightDown, this);
}

void TrustedDeviceListUI::OnCellRightClick(wxGridEvent& event)
{
    event.Skip();
}

void TrustedDeviceListUI::OnHostRightDown(wxMouseEvent& event)
{
    // The press comes in the grid host's coordinates and goes through the screen to the panel's:
    // with the host at (0, 30), a press at (10, 5) pops the menu up at (10, 35).
    ShowMenu(ScreenToClient(m_Grid->ClientToScreen(event.GetPosition())));
}

void TrustedDeviceListUI::ShowMenu(const wxPoint& position)
{
    // Popped up on the panel, so "Remove" reaches this layout's handler.
    MenuPopup::Show(*this, *m_Menu, position);
}
