/*
 * Assembles the fund panel: a top row with the account picker and the refresh button, and under it
 * a notebook of four pages with one grid each. Two small helpers give each page its sizer and its
 * grid, so the pages differ only in the filter block that the product page puts above its grid.
 * The constructor finishes by binding the events, and the destructor releases them through the
 * same function. The lists and grids get no data here; they are reached through the member
 * pointers.
 */
#include "products/funds/ReTIKOUI.h"

#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kReTIKOFilterBorder = 2;

/// A page of `notebook` whose vertical sizer gets `grid`'s parent, the page.
wxPanel* ReTIKOPage(wxAuiNotebook* notebook)
{
    auto* page = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // ReTIKOPageGrid uses this sizer without a check, so a page has to come from here before it
    // can get a grid.
    page->SetSizer(new wxBoxSizer(wxVERTICAL));
    return page;
}

/// The page's grid, filling what is left of it.
UltimateGrid* ReTIKOPageGrid(wxPanel* page)
{
    auto* grid = new UltimateGrid(page);
    // The grid is appended below whatever the page already holds, and its proportion of 1 gives it
    // the remaining height.
    page->GetSizer()->Add(grid, 1, wxEXPAND, 0);
    return grid;
}

// wxCB_READONLY allows a choice from the list but no typing. The list starts with no entries.
wxComboBox* ReTIKOFilterList(wxWindow* parent)
{
    return new wxComboBox(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                          wxCB_READONLY | wxCB_DROPDOWN);
}
} // namespace

ReTIKOUI::ReTIKOUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    // The fixed ids let code find the picker and the refresh button by number, as 1000 and 1001,
    // without the member pointers.
    m_accountCombo = new TIKOProAccountCombo(this, AccountComboId);
    top->Add(m_accountCombo, 0, wxEXPAND, 0);
    m_refreshButton =
        new CustomButton(this, RefreshButtonId, _("Refresh"), wxDefaultPosition, wxDefaultSize, 0);
    top->Add(m_refreshButton, 0, wxEXPAND, 0);
    sizer->Add(top, 0, wxEXPAND, 0);

    m_notebook = new CustomAuiNoteBook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    m_productPage = ReTIKOPage(m_notebook);
    // Three equal columns: each label over its list, nothing over the search box.
    auto* filters = new wxBoxSizer(wxVERTICAL);
    auto* labels = new wxBoxSizer(wxHORIZONTAL);
    // The label is translated once, when the panel is created; a later change of language does not
    // reach it.
    m_fundTypeLabel = new wxStaticText(m_productPage, wxID_ANY, _("Fund Type"));
    labels->Add(m_fundTypeLabel, 1, wxALL, kReTIKOFilterBorder);
    m_managerLabel = new wxStaticText(m_productPage, wxID_ANY, _("Investment Manager"));
    labels->Add(m_managerLabel, 1, wxALL, kReTIKOFilterBorder);
    // Stands in for a label over the third column. Without it the two labels would each take half
    // of the width and no longer line up with their lists, which take a third.
    labels->AddStretchSpacer(1);
    filters->Add(labels, 0, wxEXPAND, 0);
    auto* controls = new wxBoxSizer(wxHORIZONTAL);
    m_fundTypeCombo = ReTIKOFilterList(m_productPage);
    controls->Add(m_fundTypeCombo, 1, wxALL | wxALIGN_CENTER_VERTICAL, kReTIKOFilterBorder);
    m_managementCombo = ReTIKOFilterList(m_productPage);
    controls->Add(m_managementCombo, 1, wxALL | wxALIGN_CENTER_VERTICAL, kReTIKOFilterBorder);
    m_searchCtrl = new wxSearchCtrl(m_productPage, wxID_ANY);
    m_searchCtrl->ShowSearchButton(true);
    m_searchCtrl->ShowCancelButton(false);
    controls->Add(m_searchCtrl, 1, wxALL | wxALIGN_CENTER_VERTICAL, kReTIKOFilterBorder);
    filters->Add(controls, 1, wxEXPAND, 0);
    // The filters have to enter the page's sizer before the grid does, because the sizer places
    // its items in the order they are added. Their proportion of 0 leaves the spare height to the
    // grid.
    m_productPage->GetSizer()->Add(filters, 0, wxEXPAND, 0);
    m_ReTIKOListGrid = ReTIKOPageGrid(m_productPage);
    m_notebook->AddPage(m_productPage, _("Product List"), false);

    // The remaining pages hold just a grid. Tabs appear in the order of the AddPage calls, so the
    // indexes run from 0 for "Product List" to 3 for "History"; moving a block would change them.
    m_portfolioPage = ReTIKOPage(m_notebook);
    m_ReTIKOPortfolioGrid = ReTIKOPageGrid(m_portfolioPage);
    m_notebook->AddPage(m_portfolioPage, _("Portfolio"), false);
    m_orderListPage = ReTIKOPage(m_notebook);
    m_ReTIKOOrderListGrid = ReTIKOPageGrid(m_orderListPage);
    m_notebook->AddPage(m_orderListPage, _("Order List"), false);
    m_historyPage = ReTIKOPage(m_notebook);
    m_ReTIKOHistoryGrid = ReTIKOPageGrid(m_historyPage);
    m_notebook->AddPage(m_historyPage, _("History"), false);
    // The notebook takes the height that the top row leaves.
    sizer->Add(m_notebook, 1, wxEXPAND, 0);
    SetSizer(sizer);
    Layout();
    // Comes last because it uses the lists, the search box and the button, which must exist by
    // then.
    BindHandlers(true);
}

ReTIKOUI::~ReTIKOUI()
{
    // The child controls are still alive at this point, as the window's base destructor deletes
    // them later. Unbinding now keeps events sent during that deletion away from a partly
    // destroyed panel.
    BindHandlers(false);
}

// Unbind finds a handler only by the same event type, method and object as in Bind, so the two
// lists must stay in step: a line added to one needs its match in the other.
void ReTIKOUI::BindHandlers(bool bind)
{
    if (bind)
    {
        Bind(wxEVT_ERASE_BACKGROUND, &ReTIKOUI::OnEraseBackground, this);
        m_fundTypeCombo->Bind(wxEVT_COMBOBOX, &ReTIKOUI::OnFundTypeSelected, this);
        m_managementCombo->Bind(wxEVT_COMBOBOX, &ReTIKOUI::OnManagerSelected, this);
        // Sent for every change of the text, including one made by SetValue in code, so the
        // handler can run once per typed character.
        m_searchCtrl->Bind(wxEVT_TEXT, &ReTIKOUI::OnFundNameSearch, this);
        m_refreshButton->Bind(wxEVT_BUTTON, &ReTIKOUI::OnRefreshClick, this);
        return;
    }
    Unbind(wxEVT_ERASE_BACKGROUND, &ReTIKOUI::OnEraseBackground, this);
    m_fundTypeCombo->Unbind(wxEVT_COMBOBOX, &ReTIKOUI::OnFundTypeSelected, this);
    m_managementCombo->Unbind(wxEVT_COMBOBOX, &ReTIKOUI::OnManagerSelected, this);
    m_searchCtrl->Unbind(wxEVT_TEXT, &ReTIKOUI::OnFundNameSearch, this);
    m_refreshButton->Unbind(wxEVT_BUTTON, &ReTIKOUI::OnRefreshClick, this);
}
