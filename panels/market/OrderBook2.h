#pragma once

#include <locale>
#include <memory>
#include <string>

#include "panels/market/OrderEntryOpener.h"
#include "ui/CompositeUI.h"

class BoardPanelBoardEvent;
class BoardPanelStockEvent;
class MarketData;
class OrderBook;
class OrderQueueOpener;
class SelectedQuote;
class Subscriptions;

/// The "Order Book" window (window type 3): a stock picker with the "RG" and
/// "TN" toggles, the quote box of that stock and its order-book ladder. The
/// panel subscribes nothing itself: it hands the quote box "SQ." + code + "."
/// + board and the ladder "OB." + code + "." + board, each only when it
/// changes, and its children release their topics when they go.
///
/// `orderQueue` (may be null) is where the ladder's "Order &Queue" opens its
/// window; the panel owns it. The concerns outlive the panel. GUI thread only.
class OrderBook2 : public CompositeUI
{
public:
    OrderBook2(wxWindow* parent, ReferenceData& reference, Accounts& accounts, Subscriptions& subscriptions,
               MarketData& market, const std::locale& numbers, std::unique_ptr<OrderQueueOpener> orderQueue);
    ~OrderBook2() override;

    /// Where the ladder's order actions open the order form (none: they do nothing).
    void SetOrderEntryOpener(std::unique_ptr<OrderEntryOpener> opener);

    /// A non-empty code moves the quote box and the ladder (with `fitColumns`
    /// its columns are fitted) to that stock and board and keeps both; an
    /// empty one empties the children's keys and keeps both.
    void ChangeStock(const wxString& code, const wxString& board, bool fitColumns);
    /// Presses "RG" for board "RG" or empty and "TN" for any other; a
    /// non-empty code is shown in the bar and goes to ChangeStock with the
    /// board as given, without a column fit.
    void SelectBoardAndStock(const wxString& code, const wxString& board);

    /// code + "." + board + "[" + the ladder grid's settings + "]".
    wxString GetParam() const override;
    /// The settings in brackets go to the ladder's grid, then
    /// SelectBoardAndStock with the code and board before them. True.
    bool SetParam(const wxString& param) override;
    /// The skin to the bar, the quote box and the ladder's grid.
    void ApplyTheme(const std::string& skin) override;

    OrderBook* GetOrderBook() const { return m_OrderBook; }
    SelectedQuote* GetQuote() const { return m_Quote; }
    const wxString& GetStockCode() const { return m_StockCode; }
    const wxString& GetBoard() const { return m_Board; }

protected:
    void OnEraseBackground(wxEraseEvent& event) override;

private:
    void OnStockSelected(BoardPanelStockEvent& event);
    void OnBoardSelected(BoardPanelBoardEvent& event);

    wxString m_StockCode;
    wxString m_Board = "RG";
    std::unique_ptr<OrderQueueOpener> m_OrderQueue; // outlives the ladder, a child window
    std::unique_ptr<OrderEntryOpener> m_OrderEntry; // likewise
    SelectedQuote* m_Quote = nullptr;               // a child window
    OrderBook* m_OrderBook = nullptr;               // a child window
};
