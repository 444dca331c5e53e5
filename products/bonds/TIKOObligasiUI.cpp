/*
 * Builds the bond panel's windows, sizers and two pop-up menus, and joins their events to handlers
 * a derived panel can override. The constructor creates everything before it binds, since the
 * bindings need the grids' pointers and the menu items' ids. A right press on a grid's frame pops
 * that grid's menu up over the panel, and the item chosen comes back as a menu event told apart by
 * its id.
 */
#include "products/bonds/TIKOObligasiUI.h"

#include <wx/aui/auibook.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kOfferingBookBorder = 5;

/// A page of `notebook` holding one grid that fills it.
UltimateGrid* AddGridPage(wxAuiNotebook* notebook, const wxString& caption)
{
    // The notebook is the page's parent and the page is the grid's, so they delete them; the
    // caller only borrows the pointer returned.
    auto* page = new wxPanel(notebook);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new UltimateGrid(page);
    sizer->Add(grid, 1, wxEXPAND);
    page->SetSizer(sizer);
    notebook->AddPage(page, caption);
    return grid;
}
} // namespace

// `style` is ignored: the base class gets wxTAB_TRAVERSAL whatever the caller passes. Unlike the
// child windows, the pop-up menus have no parent to delete them, hence the unique_ptrs.
TIKOObligasiUI::TIKOObligasiUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long /*style*/, const wxString& name)
    : CustomPanel(parent, id, pos, size, wxTAB_TRAVERSAL, name), m_OrderMenu(std::make_unique<wxMenu>()),
      m_CancelMenu(std::make_unique<wxMenu>())
{
    SetMinSize(wxSize(400, 300));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_AccountCombo = new TIKOProAccountCombo(this, AccountComboId);
    row->Add(m_AccountCombo, 0, wxALL | wxEXPAND, 0);
    m_RefreshButton =
        new CustomButton(this, RefreshButtonId, _("Refresh"), wxDefaultPosition, wxDefaultSize, 0);
    row->Add(m_RefreshButton, 0, wxALL | wxEXPAND, 0);
    m_InfoText = new wxStaticText(this, wxID_ANY, wxEmptyString);
    row->Add(m_InfoText, 1, wxALL | wxEXPAND, 0);
    sizer->Add(row, 0, wxEXPAND);

    m_MainBook = new CustomAuiNoteBook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    auto* market = new wxPanel(m_MainBook);
    auto* marketSizer = new wxBoxSizer(wxVERTICAL);
    // Its two lists belong to the panel: a tab closed here would take a list
    // away for good, so the tabs have no close box.
    m_OfferingBook = new wxAuiNotebook(market, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                       wxAUI_NB_DEFAULT_STYLE &
                                           ~(wxAUI_NB_CLOSE_ON_ACTIVE_TAB | wxAUI_NB_MIDDLE_CLICK_CLOSE));
    m_KOPrimaryListGrid = AddGridPage(m_OfferingBook, _("Daftar Produk"));
    m_KOPrimaryOListGrid = AddGridPage(m_OfferingBook, _("Daftar Order"));
    m_OfferingBook->SetSelection(0);
    marketSizer->Add(m_OfferingBook, 1, wxALL | wxEXPAND, kOfferingBookBorder);
    market->SetSizer(marketSizer);
    m_MainBook->AddPage(market, _("Pasar Perdana"), true);
    sizer->Add(m_MainBook, 1, wxALL | wxEXPAND, 0);
    SetSizer(sizer);
    Layout();

    // wxID_ANY lets wxWidgets generate the ids, so they are kept for the Bind calls below and the
    // matching Unbind calls in the destructor.
    m_OrderItemId = m_OrderMenu->Append(wxID_ANY, _("Order"))->GetId();
    m_CancelItemId = m_CancelMenu->Append(wxID_ANY, _("Cancel"))->GetId();
    // The handler is virtual, so this member pointer reaches a derived class's override although
    // it names this class.
    Bind(wxEVT_ERASE_BACKGROUND, &TIKOObligasiUI::OnEraseBackground, this);
    Bind(wxEVT_MENU, &TIKOObligasiUI::OpenBookBuilding, this, m_OrderItemId);
    Bind(wxEVT_MENU, &TIKOObligasiUI::OpenOrderCancel, this, m_CancelItemId);
    m_RefreshButton->Bind(wxEVT_BUTTON, &TIKOObligasiUI::OnRefresh, this);
    // Both grids share this handler, so an override has to find out from the event which grid was
    // clicked.
    m_KOPrimaryListGrid->GetGrid()->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &TIKOObligasiUI::OnGridCellRightClick,
                                         this);
    m_KOPrimaryOListGrid->GetGrid()->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &TIKOObligasiUI::OnGridCellRightClick,
                                          this);
    m_KOPrimaryListGrid->Bind(wxEVT_RIGHT_DOWN, &TIKOObligasiUI::OnProductGridRightDown, this);
    m_KOPrimaryOListGrid->Bind(wxEVT_RIGHT_DOWN, &TIKOObligasiUI::OnOrderGridRightDown, this);
}

// The child windows are deleted by the base class's destructor, after this body, so their pointers
// are still good here and no event of their teardown can call into a destroyed layout. A binding
// added to the constructor needs its Unbind here, with the same arguments.
TIKOObligasiUI::~TIKOObligasiUI()
{
    Unbind(wxEVT_ERASE_BACKGROUND, &TIKOObligasiUI::OnEraseBackground, this);
    Unbind(wxEVT_MENU, &TIKOObligasiUI::OpenBookBuilding, this, m_OrderItemId);
    Unbind(wxEVT_MENU, &TIKOObligasiUI::OpenOrderCancel, this, m_CancelItemId);
    m_RefreshButton->Unbind(wxEVT_BUTTON, &TIKOObligasiUI::OnRefresh, this);
    m_KOPrimaryListGrid->GetGrid()->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &TIKOObligasiUI::OnGridCellRightClick,
                                           this);
    m_KOPrimaryOListGrid->GetGrid()->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK,
                                            &TIKOObligasiUI::OnGridCellRightClick, this);
    m_KOPrimaryListGrid->Unbind(wxEVT_RIGHT_DOWN, &TIKOObligasiUI::OnProductGridRightDown, this);
    m_KOPrimaryOListGrid->Unbind(wxEVT_RIGHT_DOWN, &TIKOObligasiUI::OnOrderGridRightDown, this);
}

void TIKOObligasiUI::OnGridCellRightClick(wxGridEvent& event)
{
    event.Skip();
}

// The press comes in the grid's own coordinates but the menu is placed in the panel's, so the
// point goes through the screen: with the grid's client area starting at (10, 60) in the panel, a
// press at (3, 4) becomes (13, 64). The event is not skipped, so its handling ends here.
void TIKOObligasiUI::OnProductGridRightDown(wxMouseEvent& event)
{
    ShowMenu(*m_OrderMenu, ScreenToClient(m_KOPrimaryListGrid->ClientToScreen(event.GetPosition())));
}

void TIKOObligasiUI::OnOrderGridRightDown(wxMouseEvent& event)
{
    ShowMenu(*m_CancelMenu, ScreenToClient(m_KOPrimaryOListGrid->ClientToScreen(event.GetPosition())));
}

void TIKOObligasiUI::ShowMenu(wxMenu& menu, const wxPoint& position)
{
    MenuPopup::Show(*this, menu, position);
}
