/*
 * Joins the picker base to the same popup class the sector picker uses, and passes table and
 * searches on to that list.
 */
#include "ui/TIKOProBoardCombo.h"

#include "ui/wxLVSectorComboPopup.h"

TIKOProBoardCombo::TIKOProBoardCombo(wxWindow* parent, wxWindowID id, const wxString& value,
                                     const wxPoint& pos, const wxSize& size, long style,
                                     const wxValidator& validator)
    : TIKOProComboBase(parent, id, value, pos, size, style, validator)
{
    AttachPopup(new wxLVSectorComboPopup);
}

void TIKOProBoardCombo::SetDataTable(const DataTable* table)
{
    m_popup->SetDataTable(table);
}

int TIKOProBoardCombo::SelectByText(const wxString& text, bool partial, bool flag)
{
    // A hit without `flag` only returns its row; the shown value stays.
    return SelectByTextInList(text, partial, flag);
}
