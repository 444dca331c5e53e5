#pragma once

#include <locale>
#include <string>

#include "panels/market/IndexQuoteUI.h"
#include "ui/core/ScopedSubscription.h"

class CustomGridTableDT;
class DataTable;

/// "Index Quotes" (window type 8): every index of the exchange, read in
/// place from the engine's index table, with an export to a workbook.
///
/// The grid rebuilds on its worker 500 ms after construction and then once
/// a second (only when the table, the sort or a filter changed). The panel
/// holds the index feed it is given and drops it when it goes; the table is
/// the engine's and outlives the panel. State text: "[" + the grid's
/// settings + "]". GUI thread only.
class IndexQuote : public IndexQuoteUI
{
public:
    /// `indices` is the engine's index table; `feed` the panel's hold on the
    /// index feed (may hold nothing).
    IndexQuote(wxWindow* parent, DataTable& indices, const std::locale& numbers, ScopedSubscription feed);
    ~IndexQuote() override;

    /// The panel's colours for "Dark", "Material" or any other skin, then the grid's.
    void ApplyTheme(const std::string& skin) override;
    wxString GetParam() const override;
    /// Loads the grid settings between the first "[" and the next "]" when
    /// there are any. True.
    bool SetParam(const wxString& param) override;

    /// The workbook an export today writes: "Exports/IndexQuote_YYYY_MM_DD.xlsx"
    /// under the working directory.
    static wxString ExportPath();

protected:
    /// Writes the grid to sheet "Index Quote" of ExportPath() and tells the user.
    void OnExport(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    CustomGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Feed;
};
