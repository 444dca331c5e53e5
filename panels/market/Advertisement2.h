#pragma once

#include <locale>
#include <string>

#include "ui/CompositeUI.h"

class Advertisement;
class MarketData;
class SelectedQuote;
class BoardPanelBoardEvent;
class BoardPanelStockEvent;
class Subscriptions;

/// The "Advertisement" window (window type 12): a stock picker, the quote
/// box of the stock ("SQ." + code + "." + board) and its negotiated
/// advertisements (an Advertisement on "OBNG." + code). The board is
/// "NG" whatever is chosen in the bar; a state text ("code.board") names
/// another. The panel subscribes nothing itself: its child holds its topic
/// and releases it when it goes. The concerns outlive the panel. GUI thread only.
class Advertisement2 : public CompositeUI
{
public:
    Advertisement2(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                   Subscriptions& subscriptions, MarketData& market, const std::locale& numbers);
    ~Advertisement2() override;

    /// A non-empty code moves the quote box and the advertisements to that
    /// stock (each only when its key differs) and keeps code and board; an
    /// empty one empties the children's keys, keeping both.
    void ChangeStock(const wxString& code, const wxString& board);

    /// code + "." + board; the grid's settings are not kept.
    wxString GetParam() const override;
    /// code = the text before the first ".", board = the text after it; a
    /// non-empty code goes to ChangeStock. The bar's picker is left as it is. True.
    bool SetParam(const wxString& param) override;
    void ApplyTheme(const std::string& skin) override;

    Advertisement* GetAdvertisement() const { return m_Advertisement; }
    SelectedQuote* GetQuote() const { return m_Quote; }
    const wxString& GetStockCode() const { return m_StockCode; }
    const wxString& GetBoard() const { return m_Board; }

protected:
    void OnEraseBackground(wxEraseEvent& event) override;

private:
    void OnStockSelected(BoardPanelStockEvent& event);
    void OnBoardSelected(BoardPanelBoardEvent& event);

    wxString m_StockCode;
    wxString m_Board = "NG";
    SelectedQuote* m_Quote = nullptr;         // a child window
    Advertisement* m_Advertisement = nullptr; // a child window
};
