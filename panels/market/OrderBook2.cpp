/*
 * Joins a stock bar, a quote box and an order-book ladder so that they show the same stock and
 * board. Picks in the bar, toggle presses, restored states and direct calls lead to ChangeStock,
 * which builds one topic key for each of the two children and passes it on if it differs from the
 * key held. The last stock and board shown stay in m_StockCode and m_Board; GetParam writes them
 * out, and SetParam brings them back through SelectBoardAndStock.
 */
#include "panels/market/OrderBook2.h"

#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "panels/market/OrderBook.h"
#include "panels/market/OrderQueueOpener.h"
#include "panels/market/SelectedQuote.h"
#include "panels/market/StockPanelBar.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/StockBookState.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
} // namespace

OrderBook2::OrderBook2(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                       Subscriptions& subscriptions, MarketData& market, const std::locale& numbers,
                       std::unique_ptr<OrderQueueOpener> orderQueue)
    : CompositeUI(parent, reference, accounts, StockPanelBarParts()), m_OrderQueue(std::move(orderQueue))
{
    WindowType = 3;
    m_Quote = SelectedQuote::AddTo(*this, subscriptions, market, reference, numbers);
    m_OrderBook = new OrderBook(this, subscriptions, numbers, 0);
    m_OrderBook->SetOrderQueueOpener(m_OrderQueue.get());
    m_contentSizer->Add(m_OrderBook, 1, wxEXPAND, 0);
    for (wxWindow* hidden : std::initializer_list<wxWindow*>{
             m_boardPanel->m_boardAll, m_boardPanel->m_boardNG, m_boardPanel->m_exportButton})
        hidden->Hide();
    m_boardPanel->m_stockCombo->Enable();
    m_boardPanel->SetBoard(1);
    m_boardPanel->Layout();
    // Bound once both children exist, because the handlers reach ChangeStock, which dereferences
    // m_Quote and m_OrderBook.
    Bind(EVT_BOARDPANEL_STOCK, &OrderBook2::OnStockSelected, this);
    Bind(EVT_BOARDPANEL_BOARD, &OrderBook2::OnBoardSelected, this);
    Layout();
}

OrderBook2::~OrderBook2()
{
    Unbind(EVT_BOARDPANEL_STOCK, &OrderBook2::OnStockSelected, this);
    Unbind(EVT_BOARDPANEL_BOARD, &OrderBook2::OnBoardSelected, this);
    // The ladder is a child window and goes after this object: it must not reach the opener then.
    m_OrderBook->SetOrderQueueOpener(nullptr);
    m_OrderBook->SetOrderEntryOpener(nullptr);
}

void OrderBook2::SetOrderEntryOpener(std::unique_ptr<OrderEntryOpener> opener)
{
    // The ladder switches to the new opener before the move destroys the old one, so it never
    // holds a dangling pointer in between.
    m_OrderBook->SetOrderEntryOpener(opener.get());
    m_OrderEntry = std::move(opener);
}

void OrderBook2::ChangeStock(const wxString& code, const wxString& board, bool fitColumns)
{
    // This branch returns before the members are assigned, so the last stock and board survive and
    // GetParam still saves them.
    if (code.empty())
    {
        if (!m_Quote->GetKey().empty())
            m_Quote->SetStock(wxString());
        if (!m_OrderBook->GetKey().empty())
            m_OrderBook->SetStock(wxString(), false);
        return;
    }
    const wxString quoteKey = wxString::FromUTF8(QuoteTopicKey(Utf8(code), Utf8(board)));
    if (quoteKey != m_Quote->GetKey())
        m_Quote->SetStock(quoteKey);
    const wxString ladderKey = wxString::FromUTF8(OrderBookTopicKey(Utf8(code), Utf8(board)));
    // When the key is unchanged the ladder is left alone, and fitColumns then has no effect.
    if (ladderKey != m_OrderBook->GetKey())
        m_OrderBook->SetStock(ladderKey, fitColumns);
    m_StockCode = code;
    m_Board = board;
}

void OrderBook2::SelectBoardAndStock(const wxString& code, const wxString& board)
{
    // The toggle can differ from the board kept: with a code, "NG" presses TN, yet the keys end in
    // ".NG" and m_Board becomes "NG".
    m_boardPanel->SetBoard(BoardToggleOfBoard(Utf8(board), false));
    if (code.empty())
        return;
    m_boardPanel->SetStock(code);
    ChangeStock(code, board, false);
}

wxString OrderBook2::GetParam() const
{
    TradeBookState state;
    state.code = Utf8(m_StockCode);
    state.board = Utf8(m_Board);
    state.settings = Utf8(m_OrderBook->m_grid->GetGrid()->SaveSettings());
    return wxString::FromUTF8(FormatTradeBookState(state));
}

bool OrderBook2::SetParam(const wxString& param)
{
    const TradeBookState state = ParseTradeBookState(Utf8(param));
    // The grid settings go in before the stock, and the ChangeStock that follows asks for no
    // column fit, so the restored columns are not fitted anew.
    m_OrderBook->m_grid->GetGrid()->LoadSettings(wxString::FromUTF8(state.settings));
    SelectBoardAndStock(wxString::FromUTF8(state.code), wxString::FromUTF8(state.board));
    return true;
}

void OrderBook2::ApplyTheme(const std::string& skin)
{
    m_boardPanel->ApplyTheme(skin);
    m_Quote->ApplyTheme(skin);
    m_OrderBook->m_grid->ApplyTheme(skin);
    Refresh();
}

void OrderBook2::OnEraseBackground(wxEraseEvent& /*event*/)
{
    // The children cover the panel: erasing it would only flicker.
}

void OrderBook2::OnStockSelected(BoardPanelStockEvent& event)
{
    // The picker's text may go on after the code: "ABCD Some Name" yields "ABCD". An empty result
    // leaves the shown stock as it is.
    const wxString code = wxString::FromUTF8(TextUpToFirstBlank(Utf8(event.GetStock())));
    const wxString board = wxString::FromUTF8(BoardOfToggle(m_boardPanel->m_board, false));
    if (!code.empty())
        ChangeStock(code, board, true);
}

void OrderBook2::OnBoardSelected(BoardPanelBoardEvent& event)
{
    // The board comes from the event and the code from the bar, the reverse of OnStockSelected:
    // each handler takes the half that changed from its event.
    const wxString board = wxString::FromUTF8(BoardOfToggle(event.GetBoard(), false));
    const wxString code = wxString::FromUTF8(TextUpToFirstBlank(Utf8(m_boardPanel->m_stock)));
    if (!code.empty())
        ChangeStock(code, board, true);
}
