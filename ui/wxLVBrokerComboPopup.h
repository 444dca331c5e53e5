#pragma once

#include <functional>

#include "ui/core/PickerSearch.h"
#include "ui/wxLVComboPopupBase.h"

class SearchDatabase;

/// The broker picker's list: code and name, searched by code up to two
/// characters and through the broker names from three on
/// (PickerSearch::BrokerSearch).
class wxLVBrokerComboPopup : public wxLVComboPopupBase
{
public:
    /// `names` reads the engine's broker name map (SetNameSource); the
    /// database must outlive the popup.
    wxLVBrokerComboPopup(std::function<PickerSearch::NameMap()> names, const SearchDatabase& database);

    /// Lists the table's code and name columns.
    void SetDataTable(const DataTable* table) override;
    /// The broker search; never selects a row. With `flag`, a code found by
    /// the list's search becomes the picker's value.
    int Search(const wxString& text, bool partial, bool flag) override;

private:
    PickerSearch::ApproximateQuery m_query;
};
