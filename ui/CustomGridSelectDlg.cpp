/*
 * Lets the user tick which columns of the parent grid are shown. The toolkit's dialog handling
 * calls TransferDataToWindow to fill the list when the dialog opens and TransferDataFromWindow
 * when OK is pressed; Cancel skips the latter, so the grid stays as it was. List item n stands for
 * column n in both directions, and both methods rely on that.
 */
#include "ui/CustomGridSelectDlg.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"

// The parent doubles as the grid to edit. If it is null or another kind of window the cast gives
// null, and both transfers then succeed without touching a grid. The unnamed parameters are
// ignored.
CustomGridSelectDlg::CustomGridSelectDlg(wxWindow* parent, wxWindowID /*id*/, const wxString& /*title*/,
                                         const wxPoint& /*pos*/, const wxSize& /*size*/, long /*style*/,
                                         const wxString& /*name*/)
    : DialogBase(parent, wxID_ANY, _("Select Columns")), m_Grid(dynamic_cast<CustomGrid*>(parent))
{
    SetName("id");
    m_Label = new wxStaticText(this, wxID_ANY, _("Column Selections:"), wxDefaultPosition, wxDefaultSize, 0,
                               "ID_STATICTEXT1");
    m_List = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                wxDefaultValidator, "ID_CHECKLISTBOX1");
    m_List->SetMinSize(wxSize(200, 200));
    // The standard ids: Enter, Esc and the close box then end it as every dialog.
    m_Ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "ID_BTNOK");
    m_Cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "ID_BTNCANCEL");

    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* labelRow = new wxBoxSizer(wxHORIZONTAL);
    labelRow->Add(m_Label, 1, wxALL | wxEXPAND, 5);
    rows->Add(labelRow, 0, wxALL | wxEXPAND, 5);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(m_List, 1, wxALL | wxEXPAND, 5);
    // Proportion 1 in the vertical sizer gives the list the spare height when the dialog grows;
    // the label and button rows keep theirs.
    rows->Add(listRow, 1, wxALL | wxEXPAND, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(m_Ok, 1, wxALL | wxEXPAND, 5);
    buttonRow->Add(m_Cancel, 1, wxALL | wxEXPAND, 5);
    rows->Add(buttonRow, 0, wxALL | wxEXPAND, 2);
    SetSizer(rows);
    rows->Fit(this);
    rows->SetSizeHints(this);
}

bool CustomGridSelectDlg::TransferDataToWindow()
{
    // Without this a second call would append the columns again, and item numbers would no longer
    // match columns.
    m_List->Clear();
    if (m_Grid == nullptr || m_Grid->GetGridTable() == nullptr)
        return true;
    CustomGridTableDT& table = *m_Grid->GetGridTable();
    const GridRowView& rows = table.GetRowView();
    for (int c = 0; c < rows.GetColumnCount(); ++c)
    {
        const int item = m_List->Append(table.GetColLabelValue(c));
        m_List->Check(item, rows.IsColumnVisible(c));
    }
    return true;
}

bool CustomGridSelectDlg::TransferDataFromWindow()
{
    if (m_Grid == nullptr || m_Grid->GetGridTable() == nullptr)
        return true;
    GridRowView& rows = m_Grid->GetGridTable()->GetRowView();
    // The smaller count keeps both indexes valid: with 7 columns but 5 items, columns 5 and 6 are
    // left alone.
    const int count = std::min<int>(rows.GetColumnCount(), static_cast<int>(m_List->GetCount()));
    for (int c = 0; c < count; ++c)
    {
        const bool visible = m_List->IsChecked(c);
        // The row view holds the flag that the next opening reads back, while the grid shows or
        // hides the column on screen, so both are told.
        rows.SetColumnVisible(c, visible);
        if (visible)
            m_Grid->ShowCol(c);
        else
            m_Grid->HideCol(c);
    }
    return true;
}
