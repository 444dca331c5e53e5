/*
 * Asks the data server for one stock's summary over a range of dates and shows the reply in a
 * StockSumFull grid. The bar's events keep the remembered code and board current and hold the two
 * dates within the allowed span. The go event checks the dates and posts the request; OnReply then
 * refills the child's table with its refresh paused and starts the child's timer. The remembered
 * pair serves the saved state, while requests and exports read the bar itself.
 */
#include "panels/market/StockSummaryFull.h"

#include <filesystem>

#include <wx/datectrl.h>
#include <wx/sizer.h>

#include "engine/reference/ReferenceCache.h"
#include "engine/reference/ReferenceData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "panels/market/StockPanelBar.h"
#include "panels/market/StockSumFull.h"
#include "panels/market/core/DateRangeSummary.h"
#include "panels/market/core/HistoryPanelTexts.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/StockBookState.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/ModalPrompt.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"

namespace
{
/// The bar offers "NG" here.
constexpr bool kSummaryNegotiatedToggle = true;
/// After a reply the grid refreshes once its rows have settled.
constexpr int kSummarySettleMs = 100;

wxDateSpan Range()
{
    return wxDateSpan::Days(StockSummaryFull::kRangeDays);
}
} // namespace

StockSummaryFull::StockSummaryFull(wxWindow* parent, const Servers& servers, const Session& session,
                                   ReferenceData& reference, Accounts& accounts, const std::locale& numbers,
                                   wxWindowID id, const wxPoint& pos, const wxSize& size)
    : BaseMenuPanelUI(parent, id, pos, size), m_Servers(servers), m_Session(session), m_Reference(reference)
{
    WindowType = 10;
    m_Bar = new BoardPanel(this, reference, accounts, DateRangeBarParts());
    PrepareDateRangeBar(*m_Bar);
    m_Bar->UpdateToggleColours();
    const wxDateTime today = ExchangeToday();
    // Both pickers accept the same window, from kRangeDays before the exchange's today up to
    // today.
    m_Bar->m_startDatePicker->SetRange(today - Range(), today);
    m_Bar->m_endDatePicker->SetRange(today - Range(), today);
    m_topSizer->Add(m_Bar, 1, wxALIGN_CENTER_VERTICAL);
    m_Summary = new StockSumFull(this, numbers);
    m_contentSizer->Add(m_Summary, 1, wxEXPAND);

    Bind(EVT_BOARDPANEL_GO, &StockSummaryFull::OnGo, this);
    Bind(EVT_BOARDPANEL_STOCK, &StockSummaryFull::OnStock, this);
    Bind(EVT_BOARDPANEL_BOARD, &StockSummaryFull::OnBoard, this);
    Bind(EVT_BOARDPANEL_STARTDATE, &StockSummaryFull::OnStartDate, this);
    Bind(EVT_BOARDPANEL_ENDDATE, &StockSummaryFull::OnEndDate, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &StockSummaryFull::OnExportXLS, this);
    Layout();
}

StockSummaryFull::~StockSummaryFull()
{
    // The reply callback holds a bare pointer to this panel, so a request still out is cancelled
    // before the panel goes.
    m_Request.Cancel();
}

void StockSummaryFull::ApplyTheme(const std::string& skin)
{
    m_Summary->m_grid->ApplyTheme(skin);
    m_Bar->ApplyTheme(skin);
}

wxString StockSummaryFull::GetParam() const
{
    return m_Code + "." + m_Board;
}

bool StockSummaryFull::SetParam(const wxString& param)
{
    const HistoryPanelTexts::CodeBoard state = HistoryPanelTexts::ParseCodeBoard(Utf8(param));
    SetStockBoard(wxString::FromUTF8(state.code), wxString::FromUTF8(state.board));
    return true;
}

void StockSummaryFull::SetStockBoard(const wxString& code, const wxString& board)
{
    // The board is set even when no code follows, so a state without a stock still restores the
    // toggle. The same negotiated flag goes into every conversion between board and toggle here,
    // which keeps the indexes consistent in both directions.
    m_Bar->SetBoard(BoardToggleOfBoard(Utf8(board), kSummaryNegotiatedToggle));
    m_Bar->UpdateToggleColours();
    if (code.empty())
        return;
    m_Bar->SetStock(code);
    RememberStock(code, board);
}

void StockSummaryFull::RememberStock(const wxString& code, const wxString& board)
{
    // An empty code changes nothing: toggling the board before a stock is chosen leaves both the
    // old code and the old board in the saved state.
    if (code.empty())
        return;
    m_Code = code;
    m_Board = board;
}

void StockSummaryFull::OnStock(BoardPanelStockEvent& event)
{
    // The event brings the new stock and the bar supplies the board; OnBoard does the reverse. The
    // text is cut at its first blank, so "ABCD Some Name" is remembered as "ABCD".
    RememberStock(wxString::FromUTF8(TextUpToFirstBlank(Utf8(event.GetStock()))),
                  wxString::FromUTF8(BoardOfToggle(m_Bar->m_board, kSummaryNegotiatedToggle)));
}

void StockSummaryFull::OnBoard(BoardPanelBoardEvent& event)
{
    RememberStock(wxString::FromUTF8(TextUpToFirstBlank(Utf8(m_Bar->m_stock))),
                  wxString::FromUTF8(BoardOfToggle(event.GetBoard(), kSummaryNegotiatedToggle)));
}

void StockSummaryFull::OnStartDate(BoardPanelStartDateEvent& event)
{
    // A new start date moves the limits of the end date, and OnEndDate does the same the other
    // way, so that the two stay within kRangeDays of each other.
    m_Bar->BoundEndDate(event.GetDate(), kRangeDays);
}

void StockSummaryFull::OnEndDate(BoardPanelEndDateEvent& event)
{
    m_Bar->BoundStartDate(event.GetDate(), kRangeDays);
}

void StockSummaryFull::OnGo(BoardPanelGoEvent& /*event*/)
{
    if (!m_Bar->CheckDateRange(this))
        return;
    const wxDateTime& start = m_Bar->m_startDate;
    const wxDateTime& end = m_Bar->m_endDate;
    // One request at a time: a press while one is out is dropped, not queued.
    if (m_Request.IsBusy())
        return;
    // A local copy, so the address is built from one set of settings.
    const ServerSettings servers = m_Servers.Get();
    thread_wrapper::jsonrequest_thread& request = m_Request.Prepare();
    request.m_Url = servers.SecureUrl(servers.m_DataURL) + "?request=stockSummary";
    request.m_Transfer = m_Servers.GetTransfer();
    request.m_Cookies = m_Session.GetCookies();
    // Dates are sent as YYYY-MM-DD, and the code without whatever follows its first blank.
    request.m_PostFields = DateRangeSummary::Body(TextUpToFirstBlank(Utf8(m_Bar->m_stock)),
                                                  BoardOfToggle(m_Bar->m_board, kSummaryNegotiatedToggle),
                                                  Utf8(start.FormatISODate()), Utf8(end.FormatISODate()));
    m_Request.Start([this](int status, const std::string& body) { OnReply(status, body); });
}

void StockSummaryFull::OnReply(int status, const std::string& body)
{
    CustomGrid* grid = m_Summary->GetGrid();
    // The grid's refresh must not read the table while it is cleared and filled, so the pause
    // spans both steps. Clearing comes before the reply is judged, so a failed request does not
    // leave the previous stock's rows on show.
    grid->PauseRefresh();
    DataTable& table = m_Summary->GetSummaryTable();
    table.Clear();
    ReferenceCache& cache = m_Reference.GetCache();
    const DateRangeSummary::Outcome outcome = DateRangeSummary::Read(
        status, body, table,
        [&cache](const std::string& code) { return cache.Current()->BrokerColour(code); });
    grid->ResumeRefresh();
    // Starts the child's own timer as a one-shot; its tick handler carries on from there with the
    // one second interval.
    m_Summary->m_timer.StartOnce(kSummarySettleMs);
    // Comes last because the prompt is modal: by now the grid has resumed and its timer is set. A
    // failure without notes brings up no message.
    if (!outcome.read && outcome.notes)
        ModalPrompt::ShowMessage(wxString::FromUTF8(*outcome.notes), "Error", wxOK | wxICON_ERROR, this);
}

void StockSummaryFull::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    ExportToXLSX();
}

void StockSummaryFull::ExportToXLSX()
{
    const std::string code = TextUpToFirstBlank(Utf8(m_Bar->m_stock));
    if (code.empty())
    {
        ModalPrompt::ShowMessage("Please select stock first before exporting to XLSX", "Export to XLSX",
                                 wxOK | wxICON_INFORMATION, this);
        return;
    }
    const wxDateTime& start = m_Bar->m_startDate;
    const wxDateTime& end = m_Bar->m_endDate;
    // wxDateTime counts months from 0, so March is 2 and needs the added 1; days and years are
    // passed as they are.
    const std::string sheet = HistoryPanelTexts::StockSummarySheetName(
        code, start.GetYear(), static_cast<int>(start.GetMonth()) + 1, start.GetDay(), end.GetYear(),
        static_cast<int>(end.GetMonth()) + 1, end.GetDay());
    const std::filesystem::path folder = ExportsFolder();
    const std::string name = HistoryPanelTexts::StockSummaryExportName(code);
    // Without an exports folder the path falls back to "Exports" relative to the working
    // directory.
    const std::filesystem::path path =
        folder.empty() ? std::filesystem::path("Exports") / name : folder / name;
    m_Summary->GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()), wxString::FromUTF8(sheet), true);
}
