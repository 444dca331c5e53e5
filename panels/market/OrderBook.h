#pragma once

#include <locale>
#include <memory>

#include <wx/gdicmn.h>
#include <wx/grid.h>

#include "ui/ComponentUI3.h"
#include "ui/core/ScopedSubscription.h"

class DataTable;
class OrderBookGridTableDT;
class OrderQueueOpener;
class Subscriptions;

/// The order-book ladder of one stock on one board, embedded by the book
/// panels and the order dialogs: bid levels left, offer levels right, the
/// best of each side in the top row.
///
/// The owner names the stock with SetStock ("OB." + code + "." + board). The
/// ladder holds that topic, binds its grid's row view to the topic's table
/// and refreshes every 500 ms on the grid's worker.
///
/// Clicks: a left click on a Bid or Offer price queues a PriceSelectEvent
/// (price cut toward zero; 0 for an empty cell) on the parent; a right click
/// on a cell records its position in m_ClickPos and pops up the menu, only
/// while m_AllowOrderActions holds. The grid never sees these clicks, so its
/// selection and cursor stay put. "Order &Queue" asks the OrderQueueOpener
/// for the recorded cell's level; "&Buy" and "&Sell" are disabled.
///
/// Lifetime: SetStock and the destructor pause the grid's refresh (a running
/// rebuild has ended when the pause returns) before the hold is released;
/// the row view keeps the table it reads alive. GUI thread only.
class OrderBook : public ComponentUI3
{
public:
    static constexpr int RefreshMilliseconds = 500;
    static constexpr int FitDelayMilliseconds = 500;

    /// `subscriptions` outlives the ladder; `numbers` is the display's number locale.
    OrderBook(wxWindow* parent, Subscriptions& subscriptions, const std::locale& numbers,
              wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    ~OrderBook() override;

    /// Shows `key` ("OB.BBCA.RG"; empty for none). Always releases the
    /// current topic and subscribes again, also for the same key. A key the
    /// topic does not read shows the empty table. With `fitColumns` the
    /// columns are fitted once, 500 ms later.
    void SetStock(const wxString& key, bool fitColumns);
    /// The key shown now; empty for none.
    wxString GetKey() const;

    /// Where "Order &Queue" opens its window; null (the default) leaves the
    /// command disabled. Not owned; must outlive the ladder or be reset.
    void SetOrderQueueOpener(OrderQueueOpener* opener) { m_OrderQueueOpener = opener; }

    OrderBookGridTableDT& GetTable() { return *m_Table; }

    /// When false, a right click on a cell opens nothing and the menu
    /// commands do nothing; the left click still selects a price. The owner
    /// writes it directly.
    bool m_AllowOrderActions = true;
    /// The position of the last right click on a cell, as the grid's cell
    /// event gives it (grid window coordinates plus the label sizes).
    wxPoint m_ClickPos{0, 0};

protected:
    void OnCellLeftClick(wxGridEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    /// Order actions come later: a double click does nothing.
    void OnCellLeftDClick(wxGridEvent& event);
    void OnOrderQueue(wxCommandEvent& event) override;
    void OnBuy(wxCommandEvent& event) override;
    void OnSell(wxCommandEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event);
    void OnFitTimer(wxTimerEvent& event);
    void OnTimer(wxTimerEvent& event) override { OnRefreshTimer(event); }
    void OnTimer3(wxTimerEvent& event) override { OnFitTimer(event); }

private:
    /// The menu items' state for the next pop-up.
    void PrepareMenu();
    void OnGridPanelRightDown(wxMouseEvent& event);

    Subscriptions& m_Subscriptions;
    OrderBookGridTableDT* m_Table = nullptr; ///< owned by the grid
    ScopedSubscription m_Topic;
    /// Bound while no topic is: no columns, no rows.
    std::shared_ptr<DataTable> m_EmptyTable;
    OrderQueueOpener* m_OrderQueueOpener = nullptr;
};
