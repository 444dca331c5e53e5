/*
 * Joins a quote and the negotiated advertisements of the same stock under one bar. The bar's
 * events and a restored parameter all lead to ChangeStock, which works out a topic key for each
 * part and moves only the part whose key differs. The code and board it remembers are what
 * GetParam saves.
 */
#include "panels/market/Advertisement2.h"

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "panels/market/Advertisement.h"
#include "panels/market/SelectedQuote.h"
#include "panels/market/core/MarketKeys.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

Advertisement2::Advertisement2(wxWindow* parent, ReferenceData& reference, Accounts& accounts,
                               Subscriptions& subscriptions, MarketData& market, const std::locale& numbers)
    : CompositeUI(parent, reference, accounts)
{
    WindowType = 12;
    m_Quote = SelectedQuote::AddTo(*this, subscriptions, market, reference, numbers);
    m_Advertisement = new Advertisement(this, subscriptions, numbers);
    m_contentSizer->Add(m_Advertisement, 1, wxEXPAND, 0);
    // The bar offers the stock picker alone.
    for (wxWindow* hidden : std::initializer_list<wxWindow*>{
             m_boardPanel->m_accountCombo, m_boardPanel->m_boardAll, m_boardPanel->m_boardRG,
             m_boardPanel->m_boardNG, m_boardPanel->m_boardTN, m_boardPanel->m_startDatePicker,
             m_boardPanel->m_endDatePicker, m_boardPanel->m_fdChoice, m_boardPanel->m_goButton,
             m_boardPanel->m_exportButton})
        hidden->Hide();
    m_boardPanel->m_stockCombo->Enable();
    m_boardPanel->Layout();
    // The handlers call into both children, so they are bound once both exist.
    Bind(EVT_BOARDPANEL_STOCK, &Advertisement2::OnStockSelected, this);
    Bind(EVT_BOARDPANEL_BOARD, &Advertisement2::OnBoardSelected, this);
    Layout();
}

Advertisement2::~Advertisement2()
{
    Unbind(EVT_BOARDPANEL_STOCK, &Advertisement2::OnStockSelected, this);
    Unbind(EVT_BOARDPANEL_BOARD, &Advertisement2::OnBoardSelected, this);
}

// Keys are compared before either part is moved, so choosing the same stock again does not drop
// and retake its subscriptions.
void Advertisement2::ChangeStock(const wxString& code, const wxString& board)
{
    // An empty code releases both parts but leaves m_StockCode and m_Board alone, so GetParam
    // still gives the last stock.
    if (code.empty())
    {
        if (!m_Quote->GetKey().empty())
            m_Quote->SetStock(wxString());
        if (!m_Advertisement->GetKey().empty())
            m_Advertisement->SetStock(wxString());
        return;
    }
    const wxString quoteKey =
        wxString::FromUTF8(QuoteTopicKey(std::string(code.utf8_str()), std::string(board.utf8_str())));
    if (quoteKey != m_Quote->GetKey())
        m_Quote->SetStock(quoteKey);
    // This key is made from the code alone: a change of board moves the quote and leaves the
    // advertisements as they are.
    const std::string key = NegotiatedBookTopicKey(std::string(code.utf8_str()));
    if (key != m_Advertisement->GetKey())
        m_Advertisement->SetStock(wxString::FromUTF8(key));
    m_StockCode = code;
    m_Board = board;
}

wxString Advertisement2::GetParam() const
{
    // Code "ABCD" on board "NG" gives "ABCD.NG"; before a stock is chosen the result is just ".".
    return m_StockCode + "." + m_Board;
}

bool Advertisement2::SetParam(const wxString& param)
{
    const std::string text(param.utf8_str());
    const wxString code = wxString::FromUTF8(TextBefore(text, "."));
    const wxString board = wxString::FromUTF8(TextAfter(text, "."));
    // Without a code, as in the "." saved by a panel with no stock, the current stock stays. The
    // result is true either way.
    if (!code.empty())
        ChangeStock(code, board);
    return true;
}

void Advertisement2::ApplyTheme(const std::string& skin)
{
    m_boardPanel->ApplyTheme(skin);
    m_Quote->ApplyTheme(skin);
    // The theme goes straight to the grid inside the advertisements, while the quote takes it as a
    // whole.
    m_Advertisement->m_grid->ApplyTheme(skin);
    Refresh();
}

void Advertisement2::OnEraseBackground(wxEraseEvent& /*event*/)
{
    // The children cover the panel: erasing it would only flicker.
}

void Advertisement2::OnStockSelected(BoardPanelStockEvent& event)
{
    // The picker's text can carry more after the code, so it is cut at the first blank. The board
    // is fixed to "NG", whatever was shown before.
    const wxString code = wxString::FromUTF8(TextUpToFirstBlank(std::string(event.GetStock().utf8_str())));
    if (!code.empty())
        ChangeStock(code, "NG");
}

void Advertisement2::OnBoardSelected(BoardPanelBoardEvent& /*event*/)
{
    // The event's own board is not used: the code is read again from the bar's stock text, and
    // "NG" is applied as for a stock choice.
    const wxString code =
        wxString::FromUTF8(TextUpToFirstBlank(std::string(m_boardPanel->m_stock.utf8_str())));
    if (!code.empty())
        ChangeStock(code, "NG");
}
