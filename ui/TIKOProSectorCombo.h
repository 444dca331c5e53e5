#pragma once

#include "ui/TIKOProComboBase.h"

/// The sector picker of the stock quote panel.
class TIKOProSectorCombo : public TIKOProComboBase
{
public:
    /// Created read-only; the owner binds its table with SetDataTable.
    explicit TIKOProSectorCombo(wxWindow* parent, wxWindowID id = wxID_ANY,
                                const wxString& value = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                                const wxSize& size = wxDefaultSize, long style = wxCB_READONLY,
                                const wxValidator& validator = wxDefaultValidator);

    void SetDataTable(const DataTable* table) override;
    /// Searches the list; with `flag`, a found row becomes the value. The row or -1.
    virtual int SelectByText(const wxString& text, bool partial, bool flag);
};
