#include "panels/market/TransactionDetails.h"

#include <wx/sizer.h>
#include <wx/splitter.h>

#include "panels/market/SelectedQuote.h"
#include "panels/market/StockPanelBar.h"
#include "panels/market/StockSummary.h"
#include "panels/market/TradeBook.h"
#include "panels/market/TransDetail.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/StockBookState.h"
#include "panels/market/core/TransDetailBoardFilter.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
/// The bar offers "NG" here.
constexpr bool kNegotiatedToggle = true;

} // namespace

TransactionDetails::TransactionDetails(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                                       ReferenceData& reference, Accounts& accounts,
                                       const std::locale& numbers, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size)
    : TransactionDetailsUI(parent, reference, accounts, id, pos, size)
{
    WindowType = 6;

    PrepareStockPanelBar(*m_boardPanel, kNegotiatedToggle);
    m_boardPanel->UpdateToggleColours();

    m_Quote = SelectedQuote::AddTo(*this, subscriptions, market, reference, numbers);
    m_Quote->SetWindowStyleFlag(m_Quote->GetWindowStyleFlag() | wxTAB_TRAVERSAL);

    m_Trades = new TransDetail(m_OuterSplitter, subscriptions, numbers);
    m_Trades->GetBoardFilter().SetFilterValue("RG");
    m_TradeBook = new TradeBook(m_InnerSplitter, subscriptions, numbers);
    m_Summary = new StockSummary(m_InnerSplitter, subscriptions, numbers);
    m_InnerSplitter->SplitVertically(m_Summary, m_TradeBook);
    m_OuterSplitter->SplitHorizontally(m_Trades, m_InnerSplitter);

    Bind(EVT_BOARDPANEL_STOCK, &TransactionDetails::OnStock, this);
    Bind(EVT_BOARDPANEL_BOARD, &TransactionDetails::OnBoard, this);
    for (wxSplitterWindow* splitter : {m_OuterSplitter, m_InnerSplitter})
    {
        m_Sashes.Attach(*splitter);
        splitter->Bind(wxEVT_SIZE,
                       [this](wxSizeEvent& event)
                       {
                           event.Skip();
                           if (m_PendingOuter != -1 || m_PendingInner != -1)
                               CallAfter(&TransactionDetails::ApplyPendingSashes);
                       });
    }
    Layout();
}

wxString TransactionDetails::GetParam() const
{
    TransactionDetailsState state;
    state.code = m_Code;
    state.board = m_Board;
    state.outerPercent =
        PaneSashPercent(m_OuterSplitter->GetSashPosition(), m_OuterSplitter->GetSize().GetHeight(),
                        m_OuterSplitter->GetSashSize());
    state.innerPercent =
        PaneSashPercent(m_InnerSplitter->GetSashPosition(), m_InnerSplitter->GetSize().GetWidth(),
                        m_InnerSplitter->GetSashSize());
    state.tradeSettings = Utf8(m_Trades->GetGrid()->SaveSettings());
    state.tradeBookSettings = Utf8(m_TradeBook->GetGrid()->SaveSettings());
    state.summarySettings = Utf8(m_Summary->GetGrid()->SaveSettings());
    return wxString::FromUTF8(FormatTransactionDetailsState(state));
}

bool TransactionDetails::SetParam(const wxString& text)
{
    const TransactionDetailsState state = ParseTransactionDetailsState(Utf8(text));
    m_Trades->GetGrid()->LoadSettings(wxString::FromUTF8(state.tradeSettings));
    m_TradeBook->GetGrid()->LoadSettings(wxString::FromUTF8(state.tradeBookSettings));
    m_Summary->GetGrid()->LoadSettings(wxString::FromUTF8(state.summarySettings));
    SetStockBoard(state.code, state.board);
    m_PendingOuter = state.outerPercent;
    m_PendingInner = state.innerPercent;
    // The splitters have their sizes only once the layout has run.
    CallAfter(&TransactionDetails::ApplyPendingSashes);
    return true;
}

void TransactionDetails::ApplyPendingSashes()
{
    // A splitter without a size yet keeps its percentage for its first size event.
    if (m_OuterSplitter->GetSize().GetHeight() <= 0 || m_InnerSplitter->GetSize().GetWidth() <= 0)
        return;
    const int outer = m_PendingOuter;
    const int inner = m_PendingInner;
    m_PendingOuter = -1;
    m_PendingInner = -1;
    ApplySashPositions(outer, inner);
}

void TransactionDetails::ApplySashPositions(int outerPercent, int innerPercent)
{
    const int outer = PaneSashPosition(outerPercent, m_OuterSplitter->GetSize().GetHeight(),
                                       m_OuterSplitter->GetSashSize());
    if (outer >= 0)
        m_OuterSplitter->SetSashPosition(outer);
    const int inner =
        PaneSashPosition(innerPercent, m_InnerSplitter->GetSize().GetWidth(), m_InnerSplitter->GetSashSize());
    if (inner >= 0)
        m_InnerSplitter->SetSashPosition(inner);
}

void TransactionDetails::ApplyTheme(const std::string& skin)
{
    m_TradeBook->m_grid->ApplyTheme(skin);
    m_Trades->m_grid->ApplyTheme(skin);
    m_Summary->ApplyTheme(skin);
    m_Quote->ApplyTheme(skin);
    m_boardPanel->ApplyTheme(skin);
    m_Sashes.ApplyTheme(skin);
}

void TransactionDetails::SetStockBoard(const std::string& code, const std::string& board)
{
    m_boardPanel->SetBoard(BoardToggleOfBoard(board, kNegotiatedToggle));
    m_boardPanel->UpdateToggleColours();
    if (code.empty())
        return;
    m_boardPanel->SetStock(wxString::FromUTF8(code));
    SetStock(code, board);
}

void TransactionDetails::SetStock(const std::string& code, const std::string& board)
{
    const wxString quoteKey = wxString::FromUTF8(QuoteTopicKey(code, board));
    if (m_Quote->GetKey() != quoteKey)
        m_Quote->SetStock(quoteKey);
    // Taken afresh every time: the list is asked for again whatever the board.
    m_Trades->SetStock(TradeTopicKey(code));
    if (board == "RG" || board == "NG" || board == "TN")
        m_Trades->GetBoardFilter().SetFilterValue(wxString::FromUTF8(board));
    const std::string summaryKey = StockSummaryTopicKey(code, board);
    if (m_Summary->GetKey() != summaryKey)
        m_Summary->SetStock(summaryKey, board, false);
    m_TradeBook->SetStock(TradeBookTopicKey(code, board), false);
    m_Code = code;
    m_Board = board;
}

void TransactionDetails::OnStock(BoardPanelStockEvent& event)
{
    const std::string code = TextUpToFirstBlank(Utf8(event.GetStock()));
    if (!code.empty())
        SetStock(code, BoardOfToggle(m_boardPanel->m_board, kNegotiatedToggle));
}

void TransactionDetails::OnBoard(BoardPanelBoardEvent& event)
{
    const std::string code = TextUpToFirstBlank(Utf8(m_boardPanel->m_stock));
    if (!code.empty())
        SetStock(code, BoardOfToggle(event.GetBoard(), kNegotiatedToggle));
}
