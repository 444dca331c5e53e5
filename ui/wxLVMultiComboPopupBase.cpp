/*
 * Lets several rows stay chosen by replacing the base's mouse handling.
 */
#include "ui/wxLVMultiComboPopupBase.h"

// The base would select each row the pointer crosses.
void wxLVMultiComboPopupBase::OnMouseMove(wxMouseEvent&) {}

void wxLVMultiComboPopupBase::OnMouseLeftDown(wxMouseEvent& event)
{
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    if (row >= 0)
        Select(row, !IsSelected(row));
}

// The base would accept and close the list here.
void wxLVMultiComboPopupBase::OnMouseLeftUp(wxMouseEvent&) {}

wxString wxLVMultiComboPopupBase::SelectedTexts() const
{
    wxString texts;
    for (long row = GetFirstSelected(); row >= 0; row = GetNextSelected(row))
        texts << RowText(static_cast<int>(row)) << ' ';
    return texts;
}
