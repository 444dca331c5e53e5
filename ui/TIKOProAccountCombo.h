#pragma once

#include "ui/TIKOProComboBase.h"

/// The trading-account picker: account id and type of the engine's account
/// table, searched by id.
class TIKOProAccountCombo : public TIKOProComboBase
{
public:
    explicit TIKOProAccountCombo(wxWindow* parent, wxWindowID id = wxID_ANY,
                                 const wxString& value = wxEmptyString,
                                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                 long style = wxCB_READONLY,
                                 const wxValidator& validator = wxDefaultValidator);

    /// Binds the account table and widens the face to its longest account id.
    void SetDataTable(const DataTable* table) override;
};
