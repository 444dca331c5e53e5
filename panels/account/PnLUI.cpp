/*
 * Builds the controls of the window: a filter bar at its own height over a notebook that takes the
 * rest, with one grid on each page. The constructor creates them all, and AddGridPage hands each
 * new grid back through a reference to the member. Everything is a child window, so wxWidgets
 * destroys it with the panel.
 */
#include "panels/account/PnLUI.h"

#include <wx/sizer.h>

#include "ui/BoardPanel.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/UltimateGrid.h"

namespace
{
wxPanel* AddGridPage(CustomAuiNoteBook& notebook, const wxString& caption, bool select, UltimateGrid*& grid)
{
    auto* page = new wxPanel(&notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // The grid's parent is the page, so it is shown, hidden and destroyed together with its tab.
    // It alone fills the page's sizer and grows with it.
    grid = new UltimateGrid(page);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 1, wxEXPAND, 0);
    page->SetSizer(sizer);
    sizer->Fit(page);
    notebook.AddPage(page, caption, select);
    return page;
}
} // namespace

PnLUI::PnLUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id,
             const wxPoint& pos, const wxSize& size, long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style | wxTAB_TRAVERSAL, name)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    m_Board = new BoardPanel(this, reference, accounts, 0, wxDefaultPosition, wxDefaultSize, 0);
    header->Add(m_Board, 1, wxEXPAND, 0);
    top->Add(header, 0, wxEXPAND, 0);

    m_Notebook = new CustomAuiNoteBook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    // Its docking manager drags tabs with a venetian-blinds hint already.
    m_OutPage = AddGridPage(*m_Notebook, "Out", true, m_OutGrid);
    m_InOutPage = AddGridPage(*m_Notebook, "In/Out", false, m_InOutGrid);
    top->Add(m_Notebook, 1, wxEXPAND, 0);

    SetSizer(top);
    Layout();
    top->Fit(this);
    Bind(wxEVT_ERASE_BACKGROUND, &PnLUI::OnEraseBackground, this);
}

PnLUI::~PnLUI()
{
    Unbind(wxEVT_ERASE_BACKGROUND, &PnLUI::OnEraseBackground, this);
}
