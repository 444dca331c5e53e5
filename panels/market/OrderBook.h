#pragma once

#include <locale>
#include <memory>
#include <optional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/grid.h>

#include "panels/market/core/OrderBookMenu.h"
#include "ui/ComponentUI3.h"
#include "ui/TradingPinCheck.h"
#include "ui/core/ScopedSubscription.h"

class DataTable;
class OrderBookGridTableDT;
class OrderEntryOpener;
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
/// for the recorded cell's level. With an OrderEntryOpener and accounts, a
/// double click on a Bid (Offer) price opens a Buy (Sell) order at that
/// price, and "&Buy" and "&Sell" one at the recorded cell's price on either
/// side, once the current account's trading PIN is verified.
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
    /// Where the order actions open the order form; null (the default)
    /// leaves them inert. "&Buy" and "&Sell" are enabled when the accounts
    /// have a row now, and stay so. Not owned; must outlive the ladder or be reset.
    void SetOrderEntryOpener(OrderEntryOpener* opener);
    /// The PIN check for an order at the stock, board and price kept:
    /// command 5 Buy, 6 Sell. A current account whose flag is neither 0 nor 1 opens nothing.
    void OpenOrder(int command);
    /// The order waiting for its PIN check: 0 for none.
    int GetPendingCommand() const { return m_Command; }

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
    /// The order actions may run: allowed, an opener, accounts.
    bool CanOrder() const;
    /// Code and board of the key shown, the price and then the PIN check.
    void OrderAt(int command, double price);
    void OnPinTimer(const TradingPinCheck::Result& result);
    /// The cell of the recorded right click; none outside the levels.
    std::optional<LadderMenuCell> RecordedCell() const;
    /// "&Buy" or "&Sell" on the recorded cell.
    void OrderAtMenuCell(int command);

    Subscriptions& m_Subscriptions;
    OrderBookGridTableDT* m_Table = nullptr; ///< owned by the grid
    ScopedSubscription m_Topic;
    /// Bound while no topic is: no columns, no rows.
    std::shared_ptr<DataTable> m_EmptyTable;
    OrderQueueOpener* m_OrderQueueOpener = nullptr;
    OrderEntryOpener* m_OrderEntry = nullptr;
    bool m_OrderItemsEnabled = false;
    /// The order waiting for the PIN check.
    std::string m_StockCode;
    std::string m_Board;
    double m_Price = 0;
    int m_Command = 0;
    std::unique_ptr<TradingPinCheck> m_PinCheck;
};
