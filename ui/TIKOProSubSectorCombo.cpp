/*
 * Gives the picker base a sub-sector list, attached at construction so that later table and search
 * calls have a popup to reach.
 */
#include "ui/TIKOProSubSectorCombo.h"

#include "ui/wxLVSubSectorComboPopup.h"

TIKOProSubSectorCombo::TIKOProSubSectorCombo(wxWindow* parent, wxWindowID id, const wxString& value,
                                             const wxPoint& pos, const wxSize& size, long style,
                                             const wxValidator& validator)
    : TIKOProComboBase(parent, id, value, pos, size, style, validator)
{
    AttachPopup(new wxLVSubSectorComboPopup);
}

void TIKOProSubSectorCombo::SetDataTable(const DataTable* table)
{
    m_popup->SetDataTable(table);
}

int TIKOProSubSectorCombo::SelectByText(const wxString& text, bool partial, bool flag)
{
    // If row 3 matches, 3 is returned with or without `flag`, but only with it does the face show
    // that row's text.
    return SelectByTextInList(text, partial, flag);
}
