/*
 * Stacks three rows in a panel: a filter bar, a quote row and a content row. Only the bar is
 * created here; the two other rows are left as empty sizers, reached through their members. Both
 * constructors end in the same layout code, the short one by delegating.
 */
#include "ui/CompositeUI.h"

#include <wx/sizer.h>

#include "ui/BoardPanel.h"

CompositeUI::CompositeUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID /*id*/,
                         const wxPoint& pos, const wxSize& size, long /*style*/, const wxString& name,
                         const BoardPanelParts& barParts)
    : CustomPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* barRow = new wxBoxSizer(wxHORIZONTAL);
    m_boardPanel = new BoardPanel(this, reference, accounts, barParts);
    barRow->Add(m_boardPanel, 1, wxEXPAND | wxALL, 0);
    column->Add(barRow, 0, wxEXPAND, 0);
    // With proportion 0 and nothing in it, this row takes no height, so the content row starts
    // right below the bar.
    m_quoteSizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_quoteSizer, 0, wxEXPAND, 0);
    m_contentSizer = new wxBoxSizer(wxHORIZONTAL);
    column->Add(m_contentSizer, 1, wxEXPAND, 0);
    SetSizer(column);
    Layout();
    column->Fit(this);

    Bind(wxEVT_ERASE_BACKGROUND, &CompositeUI::OnEraseBackground, this);
    Bind(wxEVT_SIZE, &CompositeUI::OnSize, this);
}

// The values in between repeat the other constructor's defaults, so only the bar's parts differ.
CompositeUI::CompositeUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                         const BoardPanelParts& barParts)
    : CompositeUI(parent, reference, accounts, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL,
                  wxPanelNameStr, barParts)
{
}

CompositeUI::~CompositeUI()
{
    Unbind(wxEVT_ERASE_BACKGROUND, &CompositeUI::OnEraseBackground, this);
    Unbind(wxEVT_SIZE, &CompositeUI::OnSize, this);
}
