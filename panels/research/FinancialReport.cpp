#include "panels/research/FinancialReport.h"

#include <filesystem>

#include <wx/choice.h>
#include <wx/msgdlg.h>

#include "engine/servers/Servers.h"
#include "panels/research/FinancePanelColours.h"
#include "panels/research/FinanceStockBar.h"
#include "panels/research/core/FinanceReportRequest.h"
#include "tables/DataTable.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"

namespace
{
constexpr int kTextColour = 0xCCCCCC;
constexpr int kRefreshMs = 1000;

std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}
} // namespace

FinancialReport::FinancialReport(wxWindow* parent, const Servers& servers, ReferenceData& reference,
                                 Accounts& accounts, const std::locale& numbers, wxWindowID id,
                                 const wxPoint& pos, const wxSize& size)
    : FinanceReportUI(parent, reference, accounts, id, pos, size, wxTAB_TRAVERSAL, wxEmptyString),
      m_Servers(servers), m_Model(StatementValues::Numbers, kPeriodColumns, numbers)
{
    WindowType = 31;
    PrepareFinanceStockBar(*m_BoardPanel, true);

    m_GridTable = new CustomGridTableDT(numbers, 100);
    GridRowView& rows = m_GridTable->GetRowView();
    const auto add = [&rows](const wxString& label, bool visible, int width, int data, int align)
    {
        rows.AddColumn(label, visible, width, data, align, wxALIGN_CENTRE_VERTICAL, kTextColour, 0, true, 0, true,
                       true, RendererKind::Default, 0, SummaryType::None, nullptr, nullptr, true);
    };
    add("No.", false, 0, StatementColumn::Id, wxALIGN_LEFT);
    add("Description", true, 300, StatementColumn::Description, wxALIGN_LEFT);
    for (int k = 0; k < kPeriodColumns; ++k)
        add(wxEmptyString, true, 120, StatementColumn::FirstValue + k, wxALIGN_RIGHT);

    CustomGrid* grid = GetGrid();
    grid->SetTable(m_GridTable, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(m_Model.GetDisplayTable());
    m_Grid->SetMinSize(wxSize(10, 10));
    grid->SetFocus();
    // Rows stand in the order of their ID.
    grid->SetSort(0, true);
    grid->FitToPage = false;
    grid->AllowSorting = false;
    grid->SetRowLabelSize(0);
    grid->SetShowSummary(false);
    grid->SetRowLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->ForceRefresh();

    Bind(EVT_BOARDPANEL_GO, &FinancialReport::OnGo, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &FinancialReport::OnExportXLS, this);
    Layout();
    m_RefreshTimer.Start(kRefreshMs);
}

FinancialReport::~FinancialReport()
{
    // The request goes with its member; the refresh pauses and lets go of
    // the display table before the model goes.
    m_Fetch.Cancel();
    m_RefreshTimer.Stop();
    GetGrid()->PauseRefresh();
    m_GridTable->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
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
    const wxString stock = m_BoardPanel->m_stock.BeforeFirst(' ');
    const wxString period = m_PeriodChoice->GetStringSelection();
    if ((stock.empty() || stock == m_Stock) && period == m_Period)
    {
        // A failed request is not remembered: the same stock and period again.
        if (m_Failed)
            FetchReport(Utf8(m_Period), Utf8(m_Stock));
        return;
    }
    m_Stock = stock;
    m_Period = period;
    FetchReport(Utf8(period), Utf8(stock));
}

void FinancialReport::FetchReport(const std::string& period, const std::string& stock)
{
    // Prepare() cancels a request still out: its reply is never read.
    thread_wrapper::getrequest_thread& request = m_Fetch.Prepare();
    m_Failed = false;
    m_RefreshTimer.Stop();
    GetGrid()->PauseRefresh();
    m_Model.Clear();
    GetGrid()->ResumeRefresh();
    m_RefreshTimer.Start(kRefreshMs);
    request.m_Url = FinanceReportRequest::ReportUrl(m_Servers.Get().m_FinanceReportBase, period, stock);
    // The report service gets no session cookie.
    request.m_Cookies.clear();
    request.m_Transfer = m_Servers.GetTransfer();
    m_Fetch.Start([this](int status, const std::string& body) { OnReply(status, body); },
                  [this] { CallAfter([this] { GetGrid()->AutoFitColumns(); }); });
}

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
    m_RefreshTimer.Stop();
    GetGrid()->PauseRefresh();
    const std::string failure = ParseReply(status, body);
    BuildTable();
    GetGrid()->ResumeRefresh();
    m_FitPending = true;
    m_RefreshTimer.Start(kRefreshMs);
    if (!failure.empty())
        ModalPrompt::ShowMessage(wxString::FromUTF8(failure), wxMessageBoxCaptionStr);
}

void FinancialReport::AddStatementRow(const FinancialStatementRow& row)
{
    m_Model.AddStatementRow(row, m_Model.ReportColumns(m_PeriodCount));
}

void FinancialReport::BuildTable()
{
    m_Model.BuildTable("Period", "Period", m_Model.ReportColumns(m_PeriodCount));
}

void FinancialReport::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    CustomGrid* grid = GetGrid();
    if (!grid->IsRefreshBusy())
    {
        grid->StartRefresh();
        if (m_FitPending && grid->GetNumberRows() > 0)
        {
            m_FitPending = false;
            grid->AutoFitColumns();
        }
    }
    Refresh();
    m_Grid->UpdateScrollBars();
}

void FinancialReport::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    const std::filesystem::path folder = ExportsFolder();
    const std::string name = FinanceReportRequest::ExportFileName(Utf8(m_Stock));
    // An uncreatable folder leaves the name alone, and the export says why it failed.
    const std::filesystem::path path = folder.empty() ? std::filesystem::path("Exports") / name : folder / name;
    GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()),
                             wxString::FromUTF8(FinanceReportRequest::ExportSheetName(Utf8(m_Period))), true);
}
