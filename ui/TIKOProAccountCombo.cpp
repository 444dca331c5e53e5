/*
 * Gives the picker base an account list, and refits the face whenever a table is bound.
 */
#include "ui/TIKOProAccountCombo.h"

#include "ui/wxLVAccountComboPopup.h"

TIKOProAccountCombo::TIKOProAccountCombo(wxWindow* parent, wxWindowID id, const wxString& value,
                                         const wxPoint& pos, const wxSize& size, long style,
                                         const wxValidator& validator)
    : TIKOProComboBase(parent, id, value, pos, size, style, validator)
{
    AttachPopup(new wxLVAccountComboPopup);
}

void TIKOProAccountCombo::SetDataTable(const DataTable* table)
{
    m_popup->SetDataTable(table);
    // Measured from the popup's rows, so the table must be bound first; a shorter list never
    // narrows the face again.
    FitFaceToLongestText();
}
