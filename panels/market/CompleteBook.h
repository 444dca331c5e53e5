#pragma once

#include <locale>
#include <memory>
#include <string>

#include <wx/colour.h>

#include "panels/market/KeptSash.h"
#include "panels/market/OrderEntryOpener.h"
#include "panels/market/OrderQueueOpener.h"
#include "panels/market/SkinnedSashes.h"
#include "ui/CompositeUI.h"

class Accounts;
class BoardPanelBoardEvent;
class BoardPanelStockEvent;
class MarketData;
class OrderBook;
class ReferenceData;
class SelectedQuote;
class StockSummary;
class Subscriptions;
class TradeBook;
class wxSplitterWindow;

/// The "Complete Book" window (type 2): one stock's quote box, order-book
/// ladder, broker summary and trade book at once, on "RG" or "TN".
///
/// Below the quote box the outer splitter ("ID_SPLITTERWINDOW1") holds the
/// ladder above the inner one ("ID_SPLITTERWINDOW2"), which holds the broker
/// summary left of the trade book. Sashes are painted in the skin's sash
/// colour and cannot be double-clicked away.
///
/// It subscribes nothing itself: each child gets its own key for the stock
/// and board; the quote box, the ladder and the summary only when their key
/// changes, the trade book every time (picking the shown stock again asks
/// the stream for its trade book anew). State text: code + "." + board +
/// "{" P1 ":" P2 "}" + "[ladder grid]" "[trade book grid]" "[summary grid]"
/// "[split view 0/1]", with P1 and P2 the sashes in whole percent of their
/// splitter (0 before the first layout, which a restore ignores). Restored
/// sashes wait until the splitters have their real size. GUI thread only;
/// the concerns outlive the panel. `orderQueue` (may be null) is where the
/// ladder's "Order &Queue" opens its window.
class CompleteBook : public CompositeUI
{
public:
    CompleteBook(wxWindow* parent, Subscriptions& subscriptions, MarketData& market, ReferenceData& reference,
                 Accounts& accounts, const std::locale& numbers,
                 std::unique_ptr<OrderQueueOpener> orderQueue = nullptr, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~CompleteBook() override;

    /// Where the ladder's order actions open the order form (none: they do nothing).
    void SetOrderEntryOpener(std::unique_ptr<OrderEntryOpener> opener);

    void ApplyTheme(const std::string& skin) override;
    wxString GetParam() const override;
    bool SetParam(const wxString& param) override;

    /// Presses "RG" (for "RG" or empty) or "TN" (any other board) and, with
    /// a code, shows the stock on the board text as given.
    void SelectBoardAndStock(const std::string& code, const std::string& board);
    /// See the class comment; an empty code empties every child and keeps the current stock.
    void ChangeStock(const std::string& code, const std::string& board, bool fitColumns);
    /// Places the sashes at whole percentages of their splitters (1 to 99;
    /// other values leave a sash). A splitter not yet at its real size
    /// takes its percentage when it gets it.
    void SetSashPercents(int outer, int inner);

    const std::string& GetCode() const { return m_Code; }
    const std::string& GetBoard() const { return m_Board; }
    const wxColour& GetSashColour() const { return m_Sashes.GetColour(); }
    SelectedQuote& GetQuote() { return *m_Quote; }
    OrderBook& GetOrderBook() { return *m_OrderBook; }
    StockSummary& GetStockSummary() { return *m_StockSummary; }
    TradeBook& GetTradeBook() { return *m_TradeBook; }
    wxSplitterWindow* GetOuterSplitter() const { return m_Outer; }
    wxSplitterWindow* GetInnerSplitter() const { return m_Inner; }

protected:
    void OnEraseBackground(wxEraseEvent& event) override;

private:
    void OnStockSelected(BoardPanelStockEvent& event);
    void OnBoardSelected(BoardPanelBoardEvent& event);

    std::unique_ptr<OrderQueueOpener> m_OrderQueue; // outlives the ladder, a child window
    std::unique_ptr<OrderEntryOpener> m_OrderEntry; // likewise
    SelectedQuote* m_Quote = nullptr;
    wxSplitterWindow* m_Outer = nullptr;
    wxSplitterWindow* m_Inner = nullptr;
    OrderBook* m_OrderBook = nullptr;
    StockSummary* m_StockSummary = nullptr;
    TradeBook* m_TradeBook = nullptr;
    std::string m_Code;
    std::string m_Board = "RG";
    SkinnedSashes m_Sashes;
    /// The customer's sashes, kept where a short pane squeezes them.
    std::unique_ptr<KeptSash> m_OuterSash;
    std::unique_ptr<KeptSash> m_InnerSash;
};
