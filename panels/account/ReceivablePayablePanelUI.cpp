/*
 * Builds three equal day columns in one row, with a vertical line between neighbours. AddDay and
 * AddSeparator create the controls and hand them back through reference parameters, which is how
 * the panel's members get set. The controls are children of the panel and the nested sizers belong
 * to the top one, so nothing here is deleted by hand.
 */
#include "panels/account/ReceivablePayablePanelUI.h"

#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace
{
/// One column: title, date, a line, amount.
wxBoxSizer* AddDay(wxWindow* parent, const char* title, wxStaticText*& titleText, wxStaticText*& date,
                   wxStaticLine*& line, wxStaticText*& value)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    titleText = new wxStaticText(parent, wxID_ANY, title);
    column->Add(titleText, 0, wxALL | wxEXPAND, 0);
    date = new wxStaticText(parent, wxID_ANY, wxEmptyString);
    column->Add(date, 0, wxALL | wxEXPAND, 0);
    auto* lineSizer = new wxBoxSizer(wxVERTICAL);
    // The width of 10 is only a minimum: wxEXPAND on both sizers stretches the line to the column.
    line = new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxSize(10, -1), wxLI_HORIZONTAL);
    lineSizer->Add(line, 1, wxALL | wxEXPAND, 0);
    column->Add(lineSizer, 0, wxEXPAND, 0);
    // The amount reads "0" until the first UpdateValues replaces or empties it.
    value = new wxStaticText(parent, wxID_ANY, "0");
    column->Add(value, 0, wxALL | wxEXPAND, 0);
    return column;
}

// The separator's proportion of 1 in its own vertical sizer lets it grow to the full height of the
// row.
void AddSeparator(wxWindow* parent, wxBoxSizer& row, wxStaticLine*& separator)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    separator = new wxStaticLine(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL);
    sizer->Add(separator, 1, wxALL | wxEXPAND, 0);
    row.Add(sizer, 0, wxEXPAND, 0);
}
} // namespace

ReceivablePayablePanelUI::ReceivablePayablePanelUI(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                   const wxSize& size, long style, const wxString& name)
    : wxPanel(parent, id, pos, size, style, name)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxBoxSizer(wxVERTICAL), 0, wxEXPAND, 0);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Each column has proportion 1 and the separators 0, so the columns share the width left after
    // the lines.
    row->Add(AddDay(this, "T + 0", m_T0Title, m_T0Date, m_T0Line, m_T0Value), 1, 0, 0);
    AddSeparator(this, *row, m_Separator1);
    row->Add(AddDay(this, "T + 1", m_T1Title, m_T1Date, m_T1Line, m_T1Value), 1, 0, 0);
    AddSeparator(this, *row, m_Separator2);
    row->Add(AddDay(this, "T + 2", m_T2Title, m_T2Date, m_T2Line, m_T2Value), 1, wxEXPAND, 0);
    top->Add(row, 0, wxEXPAND, 0);
    SetSizer(top);
    Layout();
    top->Fit(this);
}
