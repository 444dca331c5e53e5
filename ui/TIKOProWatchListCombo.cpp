/*
 * Gives the picker base a watch-list popup whose selection is put on the face when the list
 * closes, and then announced to the owner.
 */
#include "ui/TIKOProWatchListCombo.h"

#include "ui/TIKOProComboEvent.h"
#include "ui/wxLVWatchListComboPopup.h"

TIKOProWatchListCombo::TIKOProWatchListCombo(wxWindow* parent, wxWindowID id, const wxString& value,
                                             const wxPoint& pos, const wxSize& size, long style,
                                             const wxValidator& validator)
    : TIKOProComboBase(parent, id, value, pos, size, style, validator)
{
    AttachPopup(new wxLVWatchListComboPopup);
}

void TIKOProWatchListCombo::SetDataTable(const DataTable* table)
{
    m_popup->SetDataTable(table);
}

int TIKOProWatchListCombo::SelectByText(const wxString& text, bool partial, bool flag)
{
    return SelectByTextInList(text, partial, flag);
}

void TIKOProWatchListCombo::OnCloseUpEvent(wxCommandEvent&)
{
    // The cast holds because the constructor attaches this very popup class. SetText changes the
    // face without touching the popup's selection.
    SetText(static_cast<wxLVWatchListComboPopup*>(m_popup)->SelectedTexts());
    // Sent on every close-up, whether or not the selection changed.
    QueueTIKOProComboEvent(*this, 0);
}
