/*
 * Shows a grid host and turns a right press on it into a menu of three commands. The press is
 * caught on the grid host and the menu is popped up on the panel, whose bindings hand the chosen
 * command to an overridable handler by id. Three timers reach their handlers in the same way.
 */
#include "ui/ComponentUI3.h"

#include <wx/menu.h>
#include <wx/sizer.h>

#include "ui/MenuPopup.h"
#include "ui/UltimateGrid.h"

ComponentUI3::ComponentUI3(wxWindow* parent, wxWindowID /*id*/, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, style, name), m_menu(std::make_unique<wxMenu>()),
      m_timer(this, TimerId), m_timer2(this, Timer2Id), m_timer3(this, Timer3Id)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_grid = new UltimateGrid(this, wxID_ANY);
    m_grid->SetName("ID_GRID1");
    row->Add(m_grid, 1, wxEXPAND, 0);
    m_menu->Append(OrderQueueId, "Order &Queue");
    m_menu->Append(BuyId, "&Buy");
    m_menu->Append(SellId, "&Sell");
    SetSizer(row);
    Layout();
    row->Fit(this);

    // Bound on the grid host itself, since mouse events do not travel up to the parent as commands
    // do.
    m_grid->Bind(wxEVT_RIGHT_DOWN, &ComponentUI3::OnGridRightDown, this);
    Bind(wxEVT_MENU, &ComponentUI3::OnOrderQueue, this, OrderQueueId);
    Bind(wxEVT_MENU, &ComponentUI3::OnBuy, this, BuyId);
    Bind(wxEVT_MENU, &ComponentUI3::OnSell, this, SellId);
    Bind(wxEVT_TIMER, &ComponentUI3::OnTimer, this, TimerId);
    Bind(wxEVT_TIMER, &ComponentUI3::OnTimer2, this, Timer2Id);
    Bind(wxEVT_TIMER, &ComponentUI3::OnTimer3, this, Timer3Id);
}

ComponentUI3::~ComponentUI3()
{
    m_timer.Stop();
    m_timer2.Stop();
    m_timer3.Stop();
    m_grid->Unbind(wxEVT_RIGHT_DOWN, &ComponentUI3::OnGridRightDown, this);
    Unbind(wxEVT_MENU, &ComponentUI3::OnOrderQueue, this, OrderQueueId);
    Unbind(wxEVT_MENU, &ComponentUI3::OnBuy, this, BuyId);
    Unbind(wxEVT_MENU, &ComponentUI3::OnSell, this, SellId);
    Unbind(wxEVT_TIMER, &ComponentUI3::OnTimer, this, TimerId);
    Unbind(wxEVT_TIMER, &ComponentUI3::OnTimer2, this, Timer2Id);
    Unbind(wxEVT_TIMER, &ComponentUI3::OnTimer3, this, Timer3Id);
}

// The event's position is relative to the grid host, so it is converted through screen
// coordinates: a press at (10, 20) in a host placed at (0, 5) in the panel pops up at (10, 25).
void ComponentUI3::OnGridRightDown(wxMouseEvent& event)
{
    // Popped up on the panel, so the chosen command reaches this layout's handlers.
    MenuPopup::Show(*this, *m_menu, ScreenToClient(m_grid->ClientToScreen(event.GetPosition())));
}
