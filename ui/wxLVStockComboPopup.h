#pragma once

#include <functional>

#include "ui/core/PickerSearch.h"
#include "ui/wxLVComboPopupBase.h"

class Accounts;
class DataRow;
class SearchDatabase;

/// The stock picker's list: code and name, searched by code prefix and then
/// through the stock names (PickerSearch::StockSearch). For a user with a
/// syariah account, stocks outside the sharia list are struck through, in
/// the list and on the picker's face once accepted.
class wxLVStockComboPopup : public wxLVComboPopupBase
{
public:
    /// `names` reads the engine's stock name map (SetNameSource); the
    /// database and the accounts must outlive the popup.
    wxLVStockComboPopup(std::function<PickerSearch::NameMap()> names, const SearchDatabase& database,
                        const Accounts& accounts);

    /// Lists the table's code and name columns, replacing any listed before
    /// (owners bind the one-day list when the account changes).
    void SetDataTable(const DataTable* table) override;
    /// The stock search; never selects a row. With `flag`, a code found by
    /// the list's search becomes the picker's value.
    int Search(const wxString& text, bool partial, bool flag) override;
    /// Strikes the face through (syariah users only) when the accepted code
    /// is listed outside the sharia list, clears it for a sharia stock,
    /// leaves it for an unknown code; then accepts. True when it struck.
    bool AcceptSelection(int accepted) override;

    wxItemAttr* OnGetItemAttr(long item) const override;

    // Handed out by the const item-attribute query the list draws through.
    mutable wxItemAttr m_plainAttr;
    mutable wxItemAttr m_struckAttr;

protected:
    /// Names the typed code: a stock picker never takes a code the list lacks in silence.
    wxString UnknownTextMessage(const wxString& typed) const override;

private:
    /// True when the row is outside the sharia list (its SYARIAH cell is 0
    /// or missing). Call under the table's lock.
    static bool IsOutsideSharia(const DataRow& row);

    PickerSearch::ApproximateQuery m_query;
    const Accounts& m_accounts;
};
