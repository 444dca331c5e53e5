#pragma once

#include <locale>
#include <string>

#include "ui/CompositeUI.h"

class Accounts;
class BoardPanelBoardEvent;
class BoardPanelStockEvent;
class MarketData;
class ReferenceData;
class SelectedQuote;
class Subscriptions;
class TradeBook;

/// The "Trade Book" window (type 4): a stock picker with the boards "RG",
/// "NG" and "TN", the stock's quote box and its trade book on that board.
///
/// It subscribes nothing itself: it hands the quote box "SQ." and the trade
/// book "TB." + code + "." + board, and only when a child's key changes, so
/// picking the stock shown again sends nothing. Its state text is code + "."
/// + board + "[" + the trade book grid's settings + "]"; a bare "ABCD.RG"
/// opens that stock. A board text other than "RG", "NG" or empty presses
/// "TN" but goes into the keys as it is. GUI thread only; the concerns
/// outlive the panel.
class TradeBook2 : public CompositeUI
{
public:
    TradeBook2(wxWindow* parent, Subscriptions& subscriptions, MarketData& market, ReferenceData& reference,
               Accounts& accounts, const std::locale& numbers, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL, const wxString& name = wxEmptyString);

    void ApplyTheme(const std::string& skin) override;
    wxString GetParam() const override;
    bool SetParam(const wxString& param) override;

    /// Presses the board's toggle and, with a code, shows the stock.
    void SelectBoardAndStock(const std::string& code, const std::string& board);
    /// Gives each child whose key differs its key for `code` and `board`;
    /// an empty code empties both children and keeps the current stock.
    void ChangeStock(const std::string& code, const std::string& board);

    const std::string& GetCode() const { return m_Code; }
    const std::string& GetBoard() const { return m_Board; }
    SelectedQuote& GetQuote() { return *m_Quote; }
    TradeBook& GetTradeBook() { return *m_TradeBook; }

protected:
    /// The children cover the panel: its background is never erased.
    void OnEraseBackground(wxEraseEvent& event) override;

private:
    void OnStockSelected(BoardPanelStockEvent& event);
    void OnBoardSelected(BoardPanelBoardEvent& event);

    SelectedQuote* m_Quote = nullptr;
    TradeBook* m_TradeBook = nullptr;
    std::string m_Code;
    std::string m_Board = "RG";
};
