#pragma once

#include <locale>
#include <string>

#include "panels/market/RegIndexQuoteUI.h"
#include "ui/core/ScopedSubscription.h"

class DataTable;
class RegIndexQuoteGridTableDT;

/// "Regional Index" (window type 16): the world indices of one region, read
/// in place from the engine's world-index table.
///
/// A region chosen (or restored) takes effect at the next refresh tick:
/// 250 ms after construction, then once a second. The panel holds the
/// world-index feed it is given and drops it when it goes. State text: the
/// region + "[" + the grid's settings + "]"; a restored region selects its
/// choice item without regard to case but filters as written. GUI thread only.
class RegIndexQuote : public RegIndexQuoteUI
{
public:
    /// `worldIndices` is the engine's world-index table; `feed` the panel's
    /// hold on the world-index feed (may hold nothing).
    RegIndexQuote(wxWindow* parent, DataTable& worldIndices, const std::locale& numbers,
                  ScopedSubscription feed);
    ~RegIndexQuote() override;

    /// The label's colours for "Dark", "Material" or any other skin, then the grid's.
    void ApplyTheme(const std::string& skin) override;
    wxString GetParam() const override;
    /// The region before the first "[" ("All" for none), then the grid
    /// settings up to the next "]" when there are any. True.
    bool SetParam(const wxString& param) override;

    RegIndexQuoteGridTableDT& GetTable() { return *m_Table; }

protected:
    void OnRegionChoice(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;

private:
    RegIndexQuoteGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Feed;
};
