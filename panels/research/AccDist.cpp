/*
 * Asks the chart host which brokers were net buyers and net sellers of one stock and shows the two
 * answers in twin grids. Go or a restored workspace text leads to StartFetch, which pauses the
 * grids, empties both tables and sends the request; ProcessAccDist fills the tables, resumes the
 * grids and arms the timer for a last refresh. Query reads the values the bar remembers, not its
 * controls, so code here that sets the board, the investor choice or a date writes the remembered
 * value too.
 */
#include "panels/research/AccDist.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <fmt/format.h>
#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/reference/ReferenceCache.h"
#include "engine/servers/Servers.h"
#include "panels/research/AccDistGridTableDT.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"
#include "ui/core/GridRowView.h"
#include "ui/core/Utf8.h"

namespace
{
/// After a reply the grids refresh once their rows have settled.
constexpr int kAccDistSettleMs = 100;

constexpr int kAccDistBlue = 0xFF9933;  // (51,153,255)
constexpr int kAccDistGreen = 0x99FF99; // (153,255,153)
constexpr int kAccDistRed = 0x9999FF;   // (255,153,153)

std::string AccDistIso(const wxDateTime& date)
{
    return date.IsValid() ? Utf8(date.Format("%Y-%m-%d")) : std::string();
}

/// Builds one side's grid over its table: the code in blue, the figures in
/// the side's colour, lots and millions summed, the averages by `buy` and
/// `sell`, sorted by NetVol.
void BuildAccDistGrid(UltimateGrid& host, const TopicTablePtr& table, const std::string& title, int colour,
                      bool netAscending, const std::locale& numbers, CustomGridSummary& buy,
                      CustomGridSummary& sell)
{
    struct Column
    {
        const char* label;
        int precision;
        int summary;
    };
    // The position in this list is both the data column and the grid column, so the order must
    // match the tables AccDistRows declares and the column numbers used by the sort, the averages
    // and AccDistGridTableDT.
    const Column columns[] = {
        {"", 0, SummaryType::None},
        {"BVol (Lot)", 2, SummaryType::SumInHundreds},
        {"BVal (M)", 3, SummaryType::SumInMillions},
        {"BAvg", 0, SummaryType::Custom},
        {"SVol (Lot)", 2, SummaryType::SumInHundreds},
        {"SVal (M)", 3, SummaryType::SumInMillions},
        {"SAvg", 0, SummaryType::Custom},
        {"NetVol", 0, SummaryType::SumInHundreds},
    };
    auto* view = new AccDistGridTableDT(numbers);
    GridRowView& rows = view->GetRowView();
    int index = 0;
    for (const Column& column : columns)
    {
        const bool code = index == 0;
        // Only the two average columns carry a summary object. Both grids are given the same pair,
        // as plain pointers, so the pair must live as long as the grids use it.
        CustomGridSummary* custom = index == 3 ? &buy : index == 6 ? &sell : nullptr;
        rows.AddColumn(code ? wxString::FromUTF8(title) : wxString(column.label), true, 30, index,
                       wxALIGN_RIGHT, wxALIGN_CENTRE_VERTICAL, code ? kAccDistBlue : colour, 0, false,
                       column.precision, code, true, RendererKind::Default, 0, column.summary, custom,
                       nullptr, true);
        ++index;
    }
    CustomGrid* grid = host.GetGrid();
    // As with wxGrid::SetTable, true passes ownership of the view to the grid, so nothing here
    // deletes it.
    grid->SetTable(view, true, wxGrid::wxGridSelectRows);
    rows.SetDataTable(table);
    host.SetMinSize(wxSize(10, 10));
    grid->FitToPage = true;
    grid->SetShowSummary(true);
    grid->AllowSorting = true;
    // Column 7 is NetVol. Net sellers are sorted ascending, so that the most negative figure comes
    // first: -900 before -200.
    grid->SetSort(7, netAscending);
}
} // namespace

// The servers, the cache and the locale are kept by reference, the locale inside both grid tables,
// and must outlive the panel.
AccDist::AccDist(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const Servers& servers,
                 ReferenceCache& cache, const std::locale& numbers, Today today)
    : AccDistUI(parent, reference, accounts), m_Servers(servers), m_Cache(cache),
      m_TopAccTable(std::make_shared<TopicTable>()), m_TopDistTable(std::make_shared<TopicTable>())
{
    WindowType = 33;
    AccDistRows::DeclareTable(m_TopAccTable->Table, "Top Acc");
    AccDistRows::DeclareTable(m_TopDistTable->Table, "Top Dist");

    BoardPanel& bar = *m_BoardPanel;
    bar.m_accountCombo->Hide();
    bar.m_boardAll->Hide();
    for (wxWindow* shown :
         {static_cast<wxWindow*>(bar.m_stockCombo), static_cast<wxWindow*>(bar.m_boardRG),
          static_cast<wxWindow*>(bar.m_boardNG), static_cast<wxWindow*>(bar.m_boardTN),
          static_cast<wxWindow*>(bar.m_startDatePicker), static_cast<wxWindow*>(bar.m_endDatePicker),
          static_cast<wxWindow*>(bar.m_fdChoice), static_cast<wxWindow*>(bar.m_goButton),
          static_cast<wxWindow*>(bar.m_exportButton)})
        shown->Show();
    bar.m_stockCombo->Enable();
    bar.SetBoard(1);
    // The remembered board is written next to the control, because Query reads only this value.
    bar.m_board = 1;
    bar.m_fd = 0;
    bar.m_fdChoice->SetSelection(0);
    bar.GetSizer()->Show(bar.m_stockModeSizer, false);
    bar.m_allStocksRadio->SetValue(false);
    bar.m_oneStockRadio->SetValue(true);
    // Read once, so that both ends of the range fall on the same day even around midnight.
    const wxDateTime now = today();
    SetDates(now, now);
    bar.Layout();

    BuildAccDistGrid(*m_BrokerBuy, m_TopAccTable, "Top Acc", kAccDistGreen, false, numbers, m_BuyAvg,
                     m_SellAvg);
    BuildAccDistGrid(*m_BrokerSell, m_TopDistTable, "Top Dist", kAccDistRed, true, numbers, m_BuyAvg,
                     m_SellAvg);
    m_BrokerBuy->SetFocus();
    SetDoubleBuffered(true);

    Bind(EVT_BOARDPANEL_GO, &AccDist::OnGo, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &AccDist::OnExportXLS, this);
    Layout();
}

// Members are destroyed before the base class removes the child windows, so the grids outlive the
// summaries and this panel's hold on the tables. The request is cancelled first because its
// callback uses this; then the grids are paused and let go of their tables before those members
// vanish.
AccDist::~AccDist()
{
    m_Fetch.Cancel();
    m_RefreshTimer.Stop();
    for (CustomGrid* grid : {&GetAccGrid(), &GetDistGrid()})
    {
        grid->PauseRefresh();
        grid->GetGridTable()->GetRowView().SetDataTable(std::shared_ptr<DataTable>());
    }
}

CustomGrid& AccDist::GetAccGrid() const
{
    return *m_BrokerBuy->GetGrid();
}

CustomGrid& AccDist::GetDistGrid() const
{
    return *m_BrokerSell->GetGrid();
}

// Setting a picker from code sends no date event, so the remembered dates that Query reads are
// written here as well.
void AccDist::SetDates(const wxDateTime& start, const wxDateTime& end)
{
    BoardPanel& bar = *m_BoardPanel;
    bar.m_startDatePicker->SetValue(start);
    bar.m_endDatePicker->SetValue(end);
    bar.m_startDate = start;
    bar.m_endDate = end;
}

AccDistRows::State AccDist::Query() const
{
    const BoardPanel& bar = *m_BoardPanel;
    AccDistRows::State query;
    // The stock text is cut at its first space, so "ABCD Some Name" gives ABCD; a text with no
    // space is kept whole.
    query.code = Utf8(bar.m_stock.BeforeFirst(' '));
    query.board = bar.m_board;
    query.fd = bar.m_fd;
    query.start = AccDistIso(bar.m_startDate);
    query.end = AccDistIso(bar.m_endDate);
    return query;
}

void AccDist::OnGo(BoardPanelGoEvent& /*event*/)
{
    StartFetch(AccDistRows::Path(Query()));
}

void AccDist::StartFetch(const std::string& path)
{
    // A refresh still pending from the last reply could otherwise start while the tables are being
    // emptied.
    m_RefreshTimer.Stop();
    // The grids rebuild on workers of their own: hold them while the tables empty.
    for (CustomGrid* grid : {&GetAccGrid(), &GetDistGrid()})
        grid->PauseRefresh();
    m_TopAccTable->Table.Clear();
    m_TopDistTable->Table.Clear();
    m_BoardPanel->m_goButton->Disable();
    // A new Prepare drops a reply still out, so a failed transfer never shows an older one.
    thread_wrapper::getrequest_thread& worker = m_Fetch.Prepare();
    worker.m_Url = m_Servers.Get().m_ChartBase + path;
    // The chart host is another party: the session's cookies stay with the trading server.
    worker.m_Cookies.clear();
    worker.m_Transfer = m_Servers.GetTransfer();
    worker.m_Code = 0;
    worker.m_Response.clear();
    m_Fetch.Start([this](int status, const std::string& body) { ProcessAccDist(status, body); });
}

void AccDist::ProcessAccDist(int status, const std::string& body)
{
    // A failed transfer or an error page is no reply: both grids stay empty.
    if (status == 200)
    {
        // One snapshot is held for the whole read, so every broker's colour comes from the same
        // reference data even if the cache moves on meanwhile.
        const std::shared_ptr<const ReferenceSnapshot> reference = m_Cache.Current();
        const AccDistRows::Reply reply = AccDistRows::Read(body, [&reference](std::string_view code)
                                                           { return reference->BrokerColour(code); });
        AccDistRows::Fill(reply.acc, m_TopAccTable->Table);
        AccDistRows::Fill(reply.dist, m_TopDistTable->Table);
        // Whatever was read before the error has already been filled in, so the message does not
        // discard it.
        if (reply.error != 0)
            ModalPrompt::ShowMessage(wxString::Format("ProcessAccDist parse error: %d", reply.error),
                                     wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
    }
    // Reached for a failed reply too: StartFetch paused both grids and disabled Go, so returning
    // before this point would leave the panel stuck. Each view is invalidated before its grid
    // resumes, so that the resumed grid does not go on with its old rows.
    for (CustomGrid* grid : {&GetAccGrid(), &GetDistGrid()})
    {
        grid->GetGridTable()->GetRowView().Invalidate();
        grid->ResumeRefresh();
    }
    m_BoardPanel->m_goButton->Enable();
    m_RefreshTimer.StartOnce(kAccDistSettleMs);
    m_BrokerBuy->UpdateScrollBars();
    m_BrokerSell->UpdateScrollBars();
}

void AccDist::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    for (UltimateGrid* host : {m_BrokerSell, m_BrokerBuy})
    {
        CustomGrid& grid = *host->GetGrid();
        // A grid already refreshing is left to finish; only an idle one is started.
        if (!grid.IsRefreshBusy())
            grid.StartRefresh();
        host->UpdateScrollBars();
    }
    Refresh(true);
}

void AccDist::ApplyTheme(const std::string& skin)
{
    m_BoardPanel->ApplyTheme(skin);
    const wxColour text = skin == "Dark"       ? wxColour(240, 240, 240)
                          : skin == "Material" ? wxColour(255, 255, 255)
                                               : wxColour(192, 192, 192);
    for (UltimateGrid* host : {m_BrokerBuy, m_BrokerSell})
    {
        CustomGrid& grid = *host->GetGrid();
        grid.SetDefaultCellBackgroundColour(*wxBLACK);
        grid.SetLabelBackgroundColour(wxColour(63, 63, 63));
        grid.SetDefaultCellTextColour(text);
        grid.SetLabelTextColour(text);
        host->ApplyTheme(skin);
    }
}

// The bar supplies the query fields and each grid its own saved settings; SetParam takes the same
// text apart again.
wxString AccDist::GetParam() const
{
    AccDistRows::State state = Query();
    state.left = Utf8(GetAccGrid().SaveSettings());
    state.right = Utf8(GetDistGrid().SaveSettings());
    return wxString::FromUTF8(AccDistRows::Compose(state));
}

bool AccDist::SetParam(const wxString& param)
{
    const AccDistRows::State state = AccDistRows::Parse(Utf8(param));
    GetAccGrid().LoadSettings(wxString::FromUTF8(state.left));
    GetDistGrid().LoadSettings(wxString::FromUTF8(state.right));
    BoardPanel& bar = *m_BoardPanel;
    bar.SetStock(wxString::FromUTF8(state.code));
    // A workspace may come back before the stock list has loaded: the query
    // keeps its stock though the picker cannot show it yet.
    if (bar.m_stock.empty())
        bar.m_stock = wxString::FromUTF8(state.code);
    bar.SetBoard(state.board);
    bar.m_board = state.board;
    bar.m_fd = state.fd;
    bar.m_fdChoice->SetSelection(state.fd);
    // A text that is no readable date leaves picker and remembered value alone, so the day set by
    // the constructor or an earlier restore stays.
    const auto restore = [](const std::string& text, wxDatePickerCtrl& picker, wxDateTime& remembered)
    {
        wxDateTime day;
        const std::optional<std::string> normal = AccDistRows::NormalDate(text);
        if (!normal || !day.ParseFormat(wxString::FromUTF8(*normal), "%Y-%m-%d"))
            return;
        picker.SetValue(day);
        remembered = day;
    };
    restore(state.start, *bar.m_startDatePicker, bar.m_startDate);
    restore(state.end, *bar.m_endDatePicker, bar.m_endDate);
    // Asks must have accepted both dates, since NormalDate's results are dereferenced unchecked
    // below. The query is built from the parsed state instead of the bar, with the dates in their
    // normal form.
    if (AccDistRows::Asks(state))
    {
        AccDistRows::State query = state;
        query.start = *AccDistRows::NormalDate(state.start);
        query.end = *AccDistRows::NormalDate(state.end);
        StartFetch(AccDistRows::Path(query));
    }
    return true;
}

std::string AccDist::ExportPath() const
{
    const std::filesystem::path folder = ExportsFolder();
    const std::string name = fmt::format("{}_Acc_Dist.xlsx", Query().code);
    // With no exports folder known, the path falls back to a relative Exports directory; stock
    // ABCD gives ABCD_Acc_Dist.xlsx.
    return (folder.empty() ? std::filesystem::path("Exports") / name : folder / name).string();
}

void AccDist::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    const AccDistRows::State query = Query();
    if (query.code.empty())
    {
        ModalPrompt::ShowMessage(_("Please select stock first before exporting to XLSX"), _("Export to XLSX"),
                                 wxOK | wxICON_INFORMATION, this);
        return;
    }
    const wxDateTime& start = m_BoardPanel->m_startDate;
    const wxDateTime& end = m_BoardPanel->m_endDate;
    // wxDateTime counts months from 0, hence the + 1. The range 2 to 31 January 2024 names the
    // first sheet Acc_20240102_20240131, whose 21 characters fit the 31 Excel allows for a sheet
    // name.
    const auto sheet = [&start, &end](const char* side)
    {
        return wxString::Format("%s_%04d%02d%02d_%04d%02d%02d", side, start.GetYear(),
                                static_cast<int>(start.GetMonth()) + 1, start.GetDay(), end.GetYear(),
                                static_cast<int>(end.GetMonth()) + 1, end.GetDay());
    };
    const wxString path = wxString::FromUTF8(ExportPath());
    CustomGrid::ExportToExcel(path, {{&GetAccGrid(), sheet("Acc")}, {&GetDistGrid(), sheet("Dist")}});
}
