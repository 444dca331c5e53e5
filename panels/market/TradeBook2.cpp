#include "panels/market/TradeBook2.h"

#include <wx/sizer.h>

#include "panels/market/SelectedQuote.h"
#include "panels/market/StockPanelBar.h"
#include "panels/market/TradeBook.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/StockBookState.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

TradeBook2::TradeBook2(wxWindow* parent, Subscriptions& subscriptions, MarketData& market,
                       ReferenceData& reference, Accounts& accounts, const std::locale& numbers,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                       const wxString& name)
    : CompositeUI(parent, reference, accounts, id, pos, size, style, name, StockPanelBarParts())
{
    WindowType = 4;
    PrepareStockPanelBar(*m_boardPanel, true);
    m_Quote = SelectedQuote::AddTo(*this, subscriptions, market, reference, numbers);
    m_TradeBook = new TradeBook(this, subscriptions, numbers);
    m_contentSizer->Add(m_TradeBook, 1, wxEXPAND, 0);
    Layout();
    Bind(EVT_BOARDPANEL_STOCK, &TradeBook2::OnStockSelected, this);
    Bind(EVT_BOARDPANEL_BOARD, &TradeBook2::OnBoardSelected, this);
}

void TradeBook2::OnEraseBackground(wxEraseEvent& /*event*/) {}

void TradeBook2::ApplyTheme(const std::string& skin)
{
    m_TradeBook->m_grid->ApplyTheme(skin);
    m_Quote->ApplyTheme(skin);
    m_boardPanel->ApplyTheme(skin);
}

wxString TradeBook2::GetParam() const
{
    const std::string settings = m_TradeBook->GetGrid()->SaveSettings().utf8_string();
    return wxString::FromUTF8(FormatTradeBookState({m_Code, m_Board, settings}));
}

bool TradeBook2::SetParam(const wxString& param)
{
    const TradeBookState state = ParseTradeBookState(param.utf8_string());
    SelectBoardAndStock(state.code, state.board);
    m_TradeBook->GetGrid()->LoadSettings(wxString::FromUTF8(state.settings));
    return true;
}

void TradeBook2::SelectBoardAndStock(const std::string& code, const std::string& board)
{
    m_boardPanel->SetBoard(BoardToggleOfBoard(board, true));
    if (code.empty())
        return;
    m_boardPanel->SetStock(wxString::FromUTF8(code));
    ChangeStock(code, board);
}

void TradeBook2::ChangeStock(const std::string& code, const std::string& board)
{
    if (code.empty())
    {
        if (!m_Quote->GetKey().empty())
            m_Quote->SetStock(wxString());
        if (!m_TradeBook->GetKey().empty())
            m_TradeBook->SetStock(std::string(), false);
        return;
    }
    const wxString quoteKey = wxString::FromUTF8(QuoteTopicKey(code, board));
    if (quoteKey != m_Quote->GetKey())
        m_Quote->SetStock(quoteKey);
    const std::string bookKey = TradeBookTopicKey(code, board);
    if (bookKey != m_TradeBook->GetKey())
        m_TradeBook->SetStock(bookKey, false);
    m_Code = code;
    m_Board = board;
}

void TradeBook2::OnStockSelected(BoardPanelStockEvent& event)
{
    const std::string code = TextUpToFirstBlank(event.GetStock().utf8_string());
    if (!code.empty())
        ChangeStock(code, BoardOfToggle(m_boardPanel->m_board, true));
}

void TradeBook2::OnBoardSelected(BoardPanelBoardEvent& event)
{
    const std::string code = TextUpToFirstBlank(m_boardPanel->m_stock.utf8_string());
    if (!code.empty())
        ChangeStock(code, BoardOfToggle(event.GetBoard(), true));
}
