#pragma once

#include <locale>
#include <memory>
#include <string>

#include "panels/market/core/TradeBookAvgSummary.h"
#include "ui/ComponentUI2.h"
#include "ui/core/ScopedSubscription.h"

class CustomGrid;
class DataTable;
class Subscriptions;
class TradeBookGridTableDT;

/// One stock's trade book on one board: every price traded today with its
/// volume (lots) and number of trades, highest price first, and under Price
/// the average price of the rows shown, weighted by volume.
///
/// A child component of the stock panels, which hand it the topic key
/// ("TB." + code + "." + board) and save its grid's settings themselves. It
/// holds the one subscription of its key; switching keys or closing pauses
/// the grid's refresh (a running rebuild has ended when the pause returns)
/// before the subscription goes, and the grid's own reference keeps a
/// released topic readable until it is rebound. Refreshes once a second
/// while it shows a key. GUI thread only; `subscriptions` outlives it.
class TradeBook : public ComponentUI2
{
public:
    TradeBook(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers, wxWindowID id = 0,
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = wxTAB_TRAVERSAL, const wxString& name = wxEmptyString);
    ~TradeBook() override;

    /// Shows `key`, releasing the one shown before (even when it is the same
    /// key: the stream sends the book anew); an empty key shows nothing.
    /// With `fitColumns` the widths are fitted half a second later.
    void SetStock(const std::string& key, bool fitColumns);
    /// The key shown; empty for none.
    const std::string& GetKey() const;

    CustomGrid* GetGrid() const;
    TradeBookGridTableDT& GetTable() { return *m_Table; }

protected:
    void OnTimer(wxTimerEvent& event) override;
    void OnTimer2(wxTimerEvent& event) override;

private:
    void OnRefreshTimer();
    void OnFitTimer();

    Subscriptions& m_Subscriptions;
    TradeBookGridTableDT* m_Table = nullptr; // owned by the grid
    ScopedSubscription m_Topic;
    std::shared_ptr<DataTable> m_EmptyTable;
    TradeBookAvgSummary m_Summary;
};
