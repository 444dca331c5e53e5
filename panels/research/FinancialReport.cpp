/*
 * Fetches the statements of one stock and shows them in a grid, one column per period. Go leads to
 * FetchReport, which empties the model and starts a polled request; OnReply then has ParseReply
 * fill the model and BuildTable derive the display rows, both inside one StatementGrid::Change.
 * The columns are fitted later, on a timer tick that finds m_FitPending set and rows in the grid.
 * m_Stock and m_Period hold the last request and also name the export, and m_Failed lets the same
 * Go ask again.
 */
#include "panels/research/FinancialReport.h"

#include <filesystem>

#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "engine/servers/Servers.h"
#include "panels/research/FinancePanelColours.h"
#include "panels/research/FinanceStockBar.h"
#include "panels/research/StatementGrid.h"
#include "panels/research/core/FinanceReportRequest.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/ModalPrompt.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"

namespace
{
} // namespace

FinancialReport::FinancialReport(wxWindow* parent, const Servers& servers, ReferenceData& reference,
                                 Accounts& accounts, const std::locale& numbers, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size)
    : FinanceReportUI(parent, reference, accounts, id, pos, size, wxTAB_TRAVERSAL, wxEmptyString),
      m_Servers(servers), m_Model(StatementValues::Numbers, kPeriodColumns, numbers)
{
    WindowType = 31;
    PrepareFinanceStockBar(*m_BoardPanel, true);

    // The grid owns the table; the pointer is kept because the destructor has to hand it to
    // Release.
    m_GridTable = StatementGrid::Show(*m_Grid, m_Model, numbers, 300, true, false);
    Bind(EVT_BOARDPANEL_GO, &FinancialReport::OnGo, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &FinancialReport::OnExportXLS, this);
    Layout();
    m_RefreshTimer.Start(StatementGrid::kRefreshMs);
}

FinancialReport::~FinancialReport()
{
    // The request goes with its member; the refresh pauses and lets go of
    // the display table before the model goes.
    m_Fetch.Cancel();
    m_RefreshTimer.Stop();
    // m_Grid belongs to the base class and so outlives m_Model, which is why the tie is cut here
    // and not left to the window's own destruction.
    StatementGrid::Release(*m_Grid, *m_GridTable);
    Unbind(EVT_BOARDPANEL_GO, &FinancialReport::OnGo, this);
    Unbind(EVT_BOARDPANEL_EXPORTXLS, &FinancialReport::OnExportXLS, this);
}

CustomGrid* FinancialReport::GetGrid() const
{
    return m_Grid->GetGrid();
}

void FinancialReport::ApplyTheme(const std::string& skin)
{
    SetFinanceColours(*this, skin);
    m_Grid->ApplyTheme(skin);
    Refresh();
}

wxString FinancialReport::GetParam() const
{
    return wxString();
}

void FinancialReport::OnGo(BoardPanelGoEvent& /*event*/)
{
    // Only the text before the first space is the stock: "ABCD Some Name" gives "ABCD", and a text
    // without a space is taken whole.
    const wxString stock = m_BoardPanel->m_stock.BeforeFirst(' ');
    const wxString period = m_PeriodChoice->GetStringSelection();
    // An empty stock counts as unchanged. With ABCD shown, Go on ABCD over the same period returns
    // here, while another period goes on to a new request.
    if ((stock.empty() || stock == m_Stock) && period == m_Period)
    {
        // A failed request is not remembered: the same stock and period again.
        if (m_Failed)
            FetchReport(Utf8(m_Period), Utf8(m_Stock));
        return;
    }
    // Stored before the fetch, since ParseReply hands m_Stock to the model and a retry reads both.
    m_Stock = stock;
    m_Period = period;
    FetchReport(Utf8(period), Utf8(stock));
}

void FinancialReport::FetchReport(const std::string& period, const std::string& stock)
{
    // Prepare() cancels a request still out: its reply is never read.
    thread_wrapper::getrequest_thread& request = m_Fetch.Prepare();
    m_Failed = false;
    // The old rows go at once, so the grid does not show the previous stock while the new request
    // runs.
    StatementGrid::Change(m_RefreshTimer, *m_Grid, [this] { m_Model.Clear(); });
    request.m_Url = FinanceReportRequest::ReportUrl(m_Servers.Get().m_FinanceReportBase, period, stock);
    // The report service gets no session cookie.
    request.m_Cookies.clear();
    request.m_Transfer = m_Servers.GetTransfer();
    // CallAfter puts the fit off until the event loop runs again; if the panel is destroyed first,
    // the call goes with its pending events.
    m_Fetch.Start([this](int status, const std::string& body) { OnReply(status, body); },
                  [this] { CallAfter([this] { GetGrid()->AutoFitColumns(); }); });
}

// A bad transfer or status is ruled out before the body is parsed. An empty body without failure
// text counts as success and adds nothing to the model. m_PeriodCount changes only with a parsed
// reply, so after any other the table is built over the earlier count.
std::string FinancialReport::ParseReply(int status, const std::string& body)
{
    std::string failure = FinanceReportRequest::FailureText(status, body);
    if (failure.empty() && !body.empty())
    {
        const StatementReading reading = m_Model.ReadReport(body, Utf8(m_Stock));
        if (reading.parsed)
            m_PeriodCount = reading.periods;
        else
            failure = FinanceReportRequest::ParseFailureText(reading.parseError);
    }
    m_Failed = !failure.empty();
    return failure;
}

void FinancialReport::OnReply(int status, const std::string& body)
{
    // Carried out of the lambda so that the prompt opens after Change has returned: a modal prompt
    // runs its own event loop, where the refresh timer could otherwise tick amid a half-built
    // table.
    std::string failure;
    StatementGrid::Change(m_RefreshTimer, *m_Grid,
                          [&]
                          {
                              failure = ParseReply(status, body);
                              BuildTable();
                          });
    m_FitPending = true;
    if (!failure.empty())
        ModalPrompt::ShowMessage(wxString::FromUTF8(failure), wxMessageBoxCaptionStr);
}

void FinancialReport::AddStatementRow(const FinancialStatementRow& row)
{
    // Takes the same column count as BuildTable, so a row added singly lines up with the built
    // ones.
    m_Model.AddStatementRow(row, m_Model.ReportColumns(m_PeriodCount));
}

void FinancialReport::BuildTable()
{
    m_Model.BuildTable("Period", "Period", m_Model.ReportColumns(m_PeriodCount));
}

// Tick runs whatever the flag says. While the grid has no rows the flag stays set, so the fit
// waits for a build that brings some.
void FinancialReport::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // The columns are fitted once the grid shows the rows of a new build.
    if (StatementGrid::Tick(*this, *m_Grid) && m_FitPending && GetGrid()->GetNumberRows() > 0)
    {
        m_FitPending = false;
        GetGrid()->AutoFitColumns();
    }
}

void FinancialReport::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    const std::filesystem::path folder = ExportsFolder();
    // Stock and period are those of the last request, not what the bar shows now, so the file is
    // named after the data in the grid.
    const std::string name = FinanceReportRequest::ExportFileName(Utf8(m_Stock));
    // An uncreatable folder leaves the name alone, and the export says why it failed.
    const std::filesystem::path path =
        folder.empty() ? std::filesystem::path("Exports") / name : folder / name;
    GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()),
                             wxString::FromUTF8(FinanceReportRequest::ExportSheetName(Utf8(m_Period))), true);
}
