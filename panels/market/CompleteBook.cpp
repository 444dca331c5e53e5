/*
 * Shows one stock in four child views and passes each change of stock or board on to them. The
 * bar's events and a restored state text both lead to ChangeStock, which turns code and board into
 * one topic key per child. The constructor works from the outside in: quote box, outer splitter,
 * inner splitter, then the views placed in them. GetParam and SetParam share CompleteBookState, so
 * a field added to one must be handled in the other.
 */
#include "panels/market/CompleteBook.h"

#include <utility>

#include <wx/sizer.h>
#include <wx/splitter.h>

#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "panels/market/StockPanelBar.h"
#include "panels/market/StockSummary.h"
#include "panels/market/TradeBook.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/StockBookState.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace
{
constexpr int kBookMinimumPane = 20;

wxSplitterWindow* NewBookSplitter(wxWindow* parent, const wxString& name)
{
    auto* splitter = new wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_3DSASH | wxSP_LIVE_UPDATE, name);
    splitter->SetMinimumPaneSize(kBookMinimumPane);
    // Both panes share a resize equally: a splitter that grows by 100 pixels gives 50 to each.
    splitter->SetSashGravity(0.5);
    return splitter;
}
} // namespace

CompleteBook::CompleteBook(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                           ReferenceData& reference, Accounts& accounts, const std::locale& numbers,
                           std::unique_ptr<OrderQueueOpener> orderQueue, wxWindowID id, const wxPoint& pos,
                           const wxSize& size)
    : CompositeUI(parent, reference, accounts, id, pos, size, wxTAB_TRAVERSAL, wxEmptyString,
                  StockPanelBarParts()),
      m_OrderQueue(std::move(orderQueue))
{
    WindowType = 2;
    PrepareStockPanelBar(*m_boardPanel, false);
    m_Quote = SelectedQuote::AddTo(*this, subscriptions, market, reference, numbers);

    m_Outer = NewBookSplitter(this, "ID_SPLITTERWINDOW1");
    m_Outer->SetMinSize(wxSize(20, 20));
    m_contentSizer->Add(m_Outer, 1, wxEXPAND, 0);
    // A child of the outer splitter, because a wxSplitterWindow splits only its own children.
    m_Inner = NewBookSplitter(m_Outer, "ID_SPLITTERWINDOW2");
    Layout();

    m_OrderBook =
        new OrderBook(m_Outer, subscriptions, numbers, 0, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // The ladder borrows a raw pointer, possibly null; this panel keeps the ownership and clears
    // the pointer in its destructor.
    m_OrderBook->SetOrderQueueOpener(m_OrderQueue.get());
    m_TradeBook = new TradeBook(m_Inner, subscriptions, numbers);
    m_StockSummary = new StockSummary(m_Inner, subscriptions, numbers);
    m_Inner->SplitVertically(m_StockSummary, m_TradeBook);
    m_Outer->SplitHorizontally(m_OrderBook, m_Inner);
    Layout();

    m_Sashes.Attach(*m_Outer);
    m_Sashes.Attach(*m_Inner);
    m_OuterSash = std::make_unique<KeptSash>(*m_Outer, kBookMinimumPane);
    m_InnerSash = std::make_unique<KeptSash>(*m_Inner, kBookMinimumPane);

    Bind(EVT_BOARDPANEL_STOCK, &CompleteBook::OnStockSelected, this);
    Bind(EVT_BOARDPANEL_BOARD, &CompleteBook::OnBoardSelected, this);
}

CompleteBook::~CompleteBook()
{
    // The ladder is a child window and goes after this object: it must not reach the opener then.
    m_OrderBook->SetOrderQueueOpener(nullptr);
    m_OrderBook->SetOrderEntryOpener(nullptr);
}

void CompleteBook::SetOrderEntryOpener(std::unique_ptr<OrderEntryOpener> opener)
{
    // The ladder gets the new opener before the move below frees the old one, so it is never left
    // with a dangling pointer.
    m_OrderBook->SetOrderEntryOpener(opener.get());
    m_OrderEntry = std::move(opener);
}

// Neither paints nor skips the event, so the background is not cleared before the children draw,
// which reduces flicker.
void CompleteBook::OnEraseBackground(wxEraseEvent& /*event*/) {}

void CompleteBook::ApplyTheme(const std::string& skin)
{
    m_boardPanel->ApplyTheme(skin);
    m_Quote->ApplyTheme(skin);
    m_OrderBook->m_grid->ApplyTheme(skin);
    m_StockSummary->ApplyTheme(skin);
    m_TradeBook->m_grid->ApplyTheme(skin);
    m_Sashes.ApplyTheme(skin);
}

wxString CompleteBook::GetParam() const
{
    CompleteBookState state;
    state.code = m_Code;
    state.board = m_Board;
    state.outerPercent = m_OuterSash->Saved();
    state.innerPercent = m_InnerSash->Saved();
    state.orderBookSettings = m_OrderBook->m_grid->GetGrid()->SaveSettings().utf8_string();
    state.tradeBookSettings = m_TradeBook->GetGrid()->SaveSettings().utf8_string();
    state.summarySettings = m_StockSummary->GetGrid()->SaveSettings().utf8_string();
    state.splitFlag = m_StockSummary->IsSplitView() ? 1 : 0;
    return wxString::FromUTF8(FormatCompleteBookState(state));
}

// Loads the grids' settings first and sets the split view after them, so the sorting rule has the
// last word. The stock comes last, when the views are ready to show it.
bool CompleteBook::SetParam(const wxString& param)
{
    const CompleteBookState state = ParseCompleteBookState(param.utf8_string());
    m_OrderBook->m_grid->GetGrid()->LoadSettings(wxString::FromUTF8(state.orderBookSettings));
    m_TradeBook->GetGrid()->LoadSettings(wxString::FromUTF8(state.tradeBookSettings));
    m_StockSummary->GetGrid()->LoadSettings(wxString::FromUTF8(state.summarySettings));
    if (state.splitFlag == 0 || state.splitFlag == 1)
    {
        const bool split = state.splitFlag == 1;
        if (split != m_StockSummary->IsSplitView())
            m_StockSummary->SetSplitView(split);
    }
    // Settings saved in the other view must not let the split view sort.
    m_StockSummary->GetGrid()->AllowSorting = !m_StockSummary->IsSplitView();
    const int outer = state.outerPercent;
    const int inner = state.innerPercent;
    // Captures copies of the percentages, since the parsed state is gone when the event loop runs
    // this.
    CallAfter([this, outer, inner] { SetSashPercents(outer, inner); });
    m_OrderBook->Update();
    m_TradeBook->Update();
    m_StockSummary->Update();
    SelectBoardAndStock(state.code, state.board);
    return true;
}

void CompleteBook::SetSashPercents(int outer, int inner)
{
    m_OuterSash->Restore(outer);
    m_InnerSash->Restore(inner);
}

void CompleteBook::SelectBoardAndStock(const std::string& code, const std::string& board)
{
    // Done before the check for an empty code, so a state without a stock still restores the board
    // button.
    m_boardPanel->SetBoard(BoardToggleOfBoard(board, false));
    if (code.empty())
        return;
    m_boardPanel->SetStock(wxString::FromUTF8(code));
    // The board text goes on unchanged: for "NG" the bar shows "TN", but the keys and m_Board are
    // made from "NG".
    ChangeStock(code, board, false);
}

void CompleteBook::ChangeStock(const std::string& code, const std::string& board, bool fitColumns)
{
    // Children whose key is already empty are left alone. The early return keeps m_Code and
    // m_Board, so GetParam still saves the last stock after a clear.
    if (code.empty())
    {
        if (!m_Quote->GetKey().empty())
            m_Quote->SetStock(wxString());
        if (!m_OrderBook->GetKey().empty())
            m_OrderBook->SetStock(wxString(), false);
        if (!m_StockSummary->GetKey().empty())
            m_StockSummary->SetStock(std::string(), board, false);
        if (!m_TradeBook->GetKey().empty())
            m_TradeBook->SetStock(std::string(), false);
        return;
    }
    const wxString quoteKey = wxString::FromUTF8(QuoteTopicKey(code, board));
    // Compares keys, not m_Code: after a clear the child's key is empty, so choosing the same
    // stock fills it again.
    if (quoteKey != m_Quote->GetKey())
        m_Quote->SetStock(quoteKey);
    const wxString bookKey = wxString::FromUTF8(OrderBookTopicKey(code, board));
    if (bookKey != m_OrderBook->GetKey())
        m_OrderBook->SetStock(bookKey, fitColumns);
    const std::string summaryKey = StockSummaryTopicKey(code, board);
    if (summaryKey != m_StockSummary->GetKey())
        m_StockSummary->SetStock(summaryKey, board, fitColumns);
    m_TradeBook->SetStock(TradeBookTopicKey(code, board), fitColumns);
    m_Code = code;
    m_Board = board;
}

void CompleteBook::OnStockSelected(BoardPanelStockEvent& event)
{
    // The code ends at the first blank, so "ABCD Name" gives "ABCD"; an empty result leaves the
    // shown stock alone.
    const std::string code = TextUpToFirstBlank(event.GetStock().utf8_string());
    if (!code.empty())
        ChangeStock(code, BoardOfToggle(m_boardPanel->m_board, false), true);
}

void CompleteBook::OnBoardSelected(BoardPanelBoardEvent& event)
{
    // The event supplies the board and the bar the stock, the reverse of OnStockSelected. With no
    // stock picked, m_Board stays as it was.
    const std::string code = TextUpToFirstBlank(m_boardPanel->m_stock.utf8_string());
    if (!code.empty())
        ChangeStock(code, BoardOfToggle(event.GetBoard(), false), true);
}
