/*
 * Gives the picker base a sector list; binding a table and searching both go through the popup
 * attached at construction.
 */
#include "ui/TIKOProSectorCombo.h"

#include "ui/wxLVSectorComboPopup.h"

TIKOProSectorCombo::TIKOProSectorCombo(wxWindow* parent, wxWindowID id, const wxString& value,
                                       const wxPoint& pos, const wxSize& size, long style,
                                       const wxValidator& validator)
    : TIKOProComboBase(parent, id, value, pos, size, style, validator)
{
    AttachPopup(new wxLVSectorComboPopup);
}

void TIKOProSectorCombo::SetDataTable(const DataTable* table)
{
    m_popup->SetDataTable(table);
}

int TIKOProSectorCombo::SelectByText(const wxString& text, bool partial, bool flag)
{
    // With `flag`, a hit is also written to the face; a miss leaves the face alone either way.
    return SelectByTextInList(text, partial, flag);
}
