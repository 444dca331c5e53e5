#pragma once

#include <locale>
#include <string>

#include <wx/colour.h>

#include "panels/market/SkinnedSashes.h"
#include "panels/market/TransactionDetailsUI.h"

class Accounts;
class BoardPanelBoardEvent;
class BoardPanelStockEvent;
class MarketData;
class ReferenceData;
class SelectedQuote;
class StockSummary;
class Subscriptions;
class TradeBook;
class TransDetail;

/// "Transaction Details" (window type 6): one stock on one board at once —
/// its quote box, its trades one by one (above), the brokers' summary (below
/// left) and the trade book (below right), with the stock picker and the
/// "RG"/"NG"/"TN" toggles on top.
///
/// It owns no subscription: it builds each child's key from the chosen code
/// and board and hands it over, and each child releases its old key before
/// it takes the new one and its key when it goes. The trade list takes
/// "T." + code afresh on every choice and shows the chosen board's trades.
/// The state text is code.board{p1:p2}[trades][trade book][summary], the
/// sashes in whole percent of their panes. GUI thread only; the concerns
/// outlive the panel.
class TransactionDetails : public TransactionDetailsUI
{
public:
    TransactionDetails(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                       ReferenceData& reference, Accounts& accounts, const std::locale& numbers,
                       wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize);

    /// Code, board, the two sash percentages and the three grids' settings.
    wxString GetParam() const override;
    /// Reads what GetParam writes (or a bare "CODE.BOARD"): the grids'
    /// settings, then the stock and board, then, once the splitters have
    /// their sizes, sashes saved at 1 to 99 percent. True.
    bool SetParam(const wxString& text) override;
    /// The skin of every child, and the sashes' colour.
    void ApplyTheme(const std::string& skin) override;

    /// Presses the board's toggle ("RG" or empty RG, "NG" NG, any other TN)
    /// and, for a code, shows it in the picker and shows the stock.
    void SetStockBoard(const std::string& code, const std::string& board);
    /// Hands the children the keys of a stock (never empty) and board.
    void SetStock(const std::string& code, const std::string& board);
    /// Puts each sash at its percentage of its splitter's extent; a
    /// percentage outside 1 to 99 leaves that sash.
    void ApplySashPositions(int outerPercent, int innerPercent);

    const std::string& GetCode() const { return m_Code; }
    const std::string& GetBoard() const { return m_Board; }
    const wxColour& GetSashColour() const { return m_Sashes.GetColour(); }
    SelectedQuote& GetQuote() { return *m_Quote; }
    TransDetail& GetTrades() { return *m_Trades; }
    StockSummary& GetSummary() { return *m_Summary; }
    TradeBook& GetTradeBook() { return *m_TradeBook; }

protected:
    void OnStock(BoardPanelStockEvent& event);
    void OnBoard(BoardPanelBoardEvent& event);

private:
    /// Sashes still waiting for their splitter's first size.
    void ApplyPendingSashes();

    std::string m_Code;
    std::string m_Board = "RG";
    SkinnedSashes m_Sashes;
    int m_PendingOuter = -1;
    int m_PendingInner = -1;
    SelectedQuote* m_Quote = nullptr;
    TransDetail* m_Trades = nullptr;
    StockSummary* m_Summary = nullptr;
    TradeBook* m_TradeBook = nullptr;
};
