#pragma once

#include "ui/TIKOProComboBase.h"

/// The watch-list picker: several lists are chosen at once. Closing the list
/// makes the chosen lists' names, each followed by one blank, the value and
/// queues a TIKOProComboEvent with m_accepted 0; the typed text is kept.
class TIKOProWatchListCombo : public TIKOProComboBase
{
public:
    /// Created read-only; the owner binds its table with SetDataTable.
    explicit TIKOProWatchListCombo(wxWindow* parent, wxWindowID id = wxID_ANY,
                                   const wxString& value = wxEmptyString,
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   long style = wxCB_READONLY,
                                   const wxValidator& validator = wxDefaultValidator);

    void SetDataTable(const DataTable* table) override;
    /// Searches the list; with `flag`, a found row becomes the value. The row or -1.
    virtual int SelectByText(const wxString& text, bool partial, bool flag);

protected:
    void OnCloseUpEvent(wxCommandEvent& event) override;
};
