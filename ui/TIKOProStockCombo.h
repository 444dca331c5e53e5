#pragma once

#include "ui/TIKOProComboBase.h"

class Accounts;
class ReferenceData;

/// The stock picker: code and name of the stock list (or the one-day list),
/// searched by code prefix and by company name. For a user with a syariah
/// account, an accepted stock outside the sharia list strikes the face through.
class TIKOProStockCombo : public TIKOProComboBase
{
public:
    /// Lists the engine's stock list and reads the stock name map each time
    /// its list opens; the reference data and the accounts (whose syariah
    /// flag it reads) must outlive the picker. A typed code the list lacks is
    /// refused with a message naming it.
    TIKOProStockCombo(wxWindow* parent, const ReferenceData& reference, const Accounts& accounts,
                      wxWindowID id = wxID_ANY, const wxString& value = wxEmptyString,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxCB_READONLY, const wxValidator& validator = wxDefaultValidator);

    /// Binds the stock list; again whenever the account switches lists.
    void SetDataTable(const DataTable* table) override;
    /// Searches; a found row becomes the value and, with `flag`, the row Esc
    /// returns to. The row or -1.
    virtual int SelectByText(const wxString& text, bool partial, bool flag);
};
