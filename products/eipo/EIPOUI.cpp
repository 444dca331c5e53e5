/*
 * Builds the panel's controls in nested sizers and binds one event, the refresh button's. The
 * constructor stacks a top row over a notebook that takes the remaining height, and AddGridPage
 * returns each page's grid for a member pointer. wxWidgets' parent and child ownership frees the
 * controls, so the destructor only undoes the binding.
 */
#include "products/eipo/EIPOUI.h"

#include <wx/sizer.h>

#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
/// A notebook page holding one grid that fills it.
UltimateGrid* AddGridPage(CustomAuiNoteBook* notebook, const wxString& caption)
{
    auto* page = new wxPanel(notebook);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new UltimateGrid(page);
    sizer->Add(grid, 1, wxEXPAND);
    page->SetSizer(sizer);
    notebook->AddPage(page, caption);
    return grid;
}
} // namespace

EIPOUI::EIPOUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long /*style*/,
               const wxString& name)
    : CustomPanel(parent, id, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_AccountCombo = new TIKOProAccountCombo(this, AccountComboId);
    row->Add(m_AccountCombo, 0, wxEXPAND);
    m_RefreshButton =
        new CustomButton(this, RefreshButtonId, _("Refresh"), wxDefaultPosition, wxDefaultSize, 0);
    row->Add(m_RefreshButton, 0, wxEXPAND);
    sizer->Add(row, 0, wxEXPAND);
    m_Notebook = new CustomAuiNoteBook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // The order of these calls sets the page indexes: the IPO list is 0, the order list 1.
    m_EIPOListGrid = AddGridPage(m_Notebook, _("IPO List"));
    m_EIPOOrderListGrid = AddGridPage(m_Notebook, _("Order List"));
    sizer->Add(m_Notebook, 1, wxEXPAND);
    SetSizer(sizer);
    Layout();
    m_RefreshButton->Bind(wxEVT_BUTTON, &EIPOUI::OnRefresh, this);
}

EIPOUI::~EIPOUI()
{
    // The button still exists here, because child windows are deleted later, in the wxWindow base
    // destructor.
    m_RefreshButton->Unbind(wxEVT_BUTTON, &EIPOUI::OnRefresh, this);
}
