/*
 * Builds the panel's widgets, connects their events to virtual handlers and disconnects them again
 * at destruction. The handlers are bound through pointers to virtual methods, so an override in a
 * derived class receives the event without binding anything itself. Windows belong to their
 * wxWidgets parents, while the two popup menus are owned by the panel's unique_ptrs. The grids
 * must exist before their events are bound, and the timer starts last, once everything it may
 * reach is in place.
 */
#include "products/rights/RightsRequestListUI.h"

#include <wx/aui/auibook.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
/// A notebook page: the white note over the grid host, which fills the rest.
wxPanel* AddPage(wxAuiNotebook* notebook, const wxString& title, const wxString& tooltip,
                 const wxString& note, const wxString& gridName, UltimateGrid*& grid)
{
    // The page is a child of the notebook and the grid a child of the page, so wxWidgets deletes
    // both and the returned pointer owns nothing.
    auto* page = new wxPanel(notebook, wxID_ANY);
    page->SetToolTip(tooltip);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(page, wxID_ANY, note);
    text->SetForegroundColour(*wxWHITE);
    // Proportion 0 keeps the note at its own height, while the grid's 1 takes the remaining space.
    column->Add(text, 0, wxALL, 4);
    // Written through the reference parameter, so the caller's member is set once AddPage returns;
    // the constructor's bindings depend on that.
    grid = new UltimateGrid(page, wxID_ANY);
    grid->SetName(gridName);
    column->Add(grid, 1, wxEXPAND, 0);
    page->SetSizer(column);
    // Added unselected; the constructor picks the first page after both are in.
    notebook->AddPage(page, title, false);
    return page;
}
} // namespace

// The timer is given the panel as its owner, so its ticks arrive here as events and run on the GUI
// thread.
RightsRequestListUI::RightsRequestListUI(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                         const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_AvailableMenu(std::make_unique<wxMenu>()),
      m_RequestMenu(std::make_unique<wxMenu>()), m_RefreshTimer(this)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_AccountCombo = new TIKOProAccountCombo(this, AccountId);
    row->Add(m_AccountCombo, 0, wxALL, 2);
    m_RefreshButton = new CustomButton(this, RefreshId, "Refresh", wxDefaultPosition, wxDefaultSize, 0);
    row->Add(m_RefreshButton, 0, wxALL, 2);
    // Takes up the spare width, which keeps the picker and the button together at the left.
    row->AddStretchSpacer();
    column->Add(row, 0, wxEXPAND, 0);
    m_Notebook =
        new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxAUI_NB_TOP | wxNO_BORDER);
    m_AvailablePage =
        AddPage(m_Notebook, "Available Rights", "Rights yang tersedia untuk ditebus",
                "'Available Rights' adalah daftar Rights yang saat ini berada dalam masa perdagangan.",
                "m_RightsAvailGrid", m_RightsAvailGrid);
    m_RequestsPage =
        AddPage(m_Notebook, "My Requests", "Rights yang Saya tebus",
                "'My Requests' adalah Permintaan Exercise Rights yang dilakukan nasabah", "m_Grid", m_Grid);
    m_RequestsPage->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_Notebook->SetSelection(0);
    column->Add(m_Notebook, 1, wxEXPAND, 0);
    // The ids must match the menu bindings below, as they are the only link between an item and
    // its handler.
    m_AvailableMenu->Append(RequestMenuId, "Request");
    m_RequestMenu->Append(CancelMenuId, "Cancel");
    SetSizer(column);
    Layout();

    // Bound by id, so menu commands with other ids pass these handlers by.
    Bind(wxEVT_MENU, &RightsRequestListUI::OnRequestMenu, this, RequestMenuId);
    Bind(wxEVT_MENU, &RightsRequestListUI::OnCancelMenu, this, CancelMenuId);
    Bind(wxEVT_BUTTON, &RightsRequestListUI::OnRefresh, this, RefreshId);
    // The timer chose its own id, so it is asked for here and again when unbinding.
    Bind(wxEVT_TIMER, &RightsRequestListUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
    // Bound on the inner grid, which raises the cell events, and not on the host around it.
    m_RightsAvailGrid->GetGrid()->Bind(wxEVT_GRID_CELL_LEFT_CLICK,
                                       &RightsRequestListUI::OnAvailableCellLeftClick, this);
    m_RightsAvailGrid->GetGrid()->Bind(wxEVT_GRID_CELL_RIGHT_CLICK,
                                       &RightsRequestListUI::OnAvailableCellRightClick, this);
    m_Grid->GetGrid()->Bind(wxEVT_GRID_CELL_LEFT_CLICK, &RightsRequestListUI::OnRequestCellLeftClick, this);
    m_Grid->GetGrid()->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &RightsRequestListUI::OnRequestCellRightClick, this);
    // Mouse events do not travel up to parent windows, so a right press inside the grid does not
    // arrive here and cannot open a second menu.
    m_RightsAvailGrid->Bind(wxEVT_RIGHT_DOWN, &RightsRequestListUI::OnAvailableHostRightDown, this);
    m_Grid->Bind(wxEVT_RIGHT_DOWN, &RightsRequestListUI::OnRequestHostRightDown, this);
    // Fires once. Further ticks depend on an override of OnRefreshTimer arming the timer again, as
    // the base handler only skips.
    m_RefreshTimer.StartOnce(200);
}

// Runs after a derived destructor, when the virtual handlers already resolve to this class. The
// child windows still exist, since the window base class destroys them later, so the grid pointers
// can be used here.
RightsRequestListUI::~RightsRequestListUI()
{
    m_RefreshTimer.Stop();
    // Each Unbind must repeat the event type, method, handler object and id of its Bind, or it
    // finds nothing to remove.
    Unbind(wxEVT_MENU, &RightsRequestListUI::OnRequestMenu, this, RequestMenuId);
    Unbind(wxEVT_MENU, &RightsRequestListUI::OnCancelMenu, this, CancelMenuId);
    Unbind(wxEVT_BUTTON, &RightsRequestListUI::OnRefresh, this, RefreshId);
    Unbind(wxEVT_TIMER, &RightsRequestListUI::OnRefreshTimer, this, m_RefreshTimer.GetId());
    m_RightsAvailGrid->GetGrid()->Unbind(wxEVT_GRID_CELL_LEFT_CLICK,
                                         &RightsRequestListUI::OnAvailableCellLeftClick, this);
    m_RightsAvailGrid->GetGrid()->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK,
                                         &RightsRequestListUI::OnAvailableCellRightClick, this);
    m_Grid->GetGrid()->Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &RightsRequestListUI::OnRequestCellLeftClick, this);
    m_Grid->GetGrid()->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &RightsRequestListUI::OnRequestCellRightClick,
                              this);
    m_RightsAvailGrid->Unbind(wxEVT_RIGHT_DOWN, &RightsRequestListUI::OnAvailableHostRightDown, this);
    m_Grid->Unbind(wxEVT_RIGHT_DOWN, &RightsRequestListUI::OnRequestHostRightDown, this);
}

// The base cell handlers only skip, which leaves selection and the other default behaviour to the
// grid.
void RightsRequestListUI::OnAvailableCellLeftClick(wxGridEvent& event)
{
    event.Skip();
}

void RightsRequestListUI::OnRequestCellLeftClick(wxGridEvent& event)
{
    event.Skip();
}

void RightsRequestListUI::OnAvailableCellRightClick(wxGridEvent& event)
{
    event.Skip();
}

void RightsRequestListUI::OnRequestCellRightClick(wxGridEvent& event)
{
    event.Skip();
}

void RightsRequestListUI::ShowMenuAtMouse(wxMenu& menu)
{
    // The mouse position is in screen coordinates and the menu needs the panel's. With the client
    // area starting at 300,200, a mouse at 350,260 gives 50,60.
    MenuPopup::Show(*this, menu, ScreenToClient(wxGetMousePosition()));
}

// Not virtual: a derived panel decides what the item does through OnRequestMenu, while opening the
// menu stays here.
void RightsRequestListUI::OnAvailableHostRightDown(wxMouseEvent& /*event*/)
{
    ShowMenuAtMouse(*m_AvailableMenu);
}

void RightsRequestListUI::OnRequestHostRightDown(wxMouseEvent& /*event*/)
{
    ShowMenuAtMouse(*m_RequestMenu);
}
