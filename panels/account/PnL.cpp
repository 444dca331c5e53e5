/*
 * Runs the profit-and-loss window: it takes an account, a stock and two dates from the filter bar,
 * fetches one page's journal in the background and fills that page's table, which its grid shows.
 * A Go runs through OnGo, SelectAccount, the PIN gate and RunQuery to Request, and the reply ends
 * in OnReply; RequestOut and RequestInOut enter at Request and so do not pass the gate. Both pages
 * share one fetch, while m_QueryPage says which page the gate's action, the repaint and the export
 * work on. A grid is paused while its journal is out and resumed by OnReply.
 */
#include "panels/account/PnL.h"

#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/tglbtn.h>

#include "engine/accountdata/PnlRequests.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/core/PnlState.h"
#include "transport/FetchFailure.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"
#include "ui/wxLVComboPopupBase.h"

namespace
{
using PnlReply::Page;

constexpr int kPnlWindowType = 37;
constexpr int kPnlRepaintMs = 1000;
constexpr int kPnlGrey = 0xCCCCCC;   // (204,204,204)
// Red is the lowest byte and blue the third, as in wxColour's integer form, so yellow is 0x00FFFF
// and not 0xFFFF00.
constexpr int kPnlYellow = 0x00FFFF; // (255,255,0)
/// The leading columns that stay in place: number, account and the next two.
constexpr int kFrozenColumns = 4;

/// One grid column: label, data column (-1 the row number), width,
/// alignment, first sort ascending, yellow text, decimals, summed.
struct PnlColumn
{
    const char* label;
    int dataColumn;
    int width;
    int align;
    bool ascending;
    bool yellow;
    int precision;
    bool summed;
};

constexpr int L = wxALIGN_LEFT;
constexpr int R = wxALIGN_RIGHT;

const std::vector<PnlColumn>& OutColumns()
{
    // The position in this list matters: BuildGrid sorts by index 2, here the date, and freezes
    // the first four, here up to the stock. A column put in before them shifts both.
    static const std::vector<PnlColumn> columns{
        {"No.", -1, 40, R, true, false, 0, false},
        {"Account", PnlReply::OutAccount, 60, L, true, false, 0, false},
        {"Date", PnlReply::OutTransDate, 80, L, true, false, 0, false},
        {"Stock", PnlReply::OutStock, 60, L, false, false, 0, false},
        {"Description", PnlReply::OutDescription, 120, L, false, false, 0, false},
        {"Shares", PnlReply::OutShares, 80, R, false, false, 0, false},
        {"Sell", PnlReply::OutPrice, 80, R, false, false, 0, false},
        {"Buy", PnlReply::OutAverage, 80, R, false, false, 0, false},
        {"Gain(%)", PnlReply::OutGainPercent, 40, R, false, true, 2, false},
        {"Gross Profit", PnlReply::OutProfit, 120, R, false, true, 0, true},
        {"Net Profit", PnlReply::OutNetProfit, 120, R, false, true, 0, true},
    };
    return columns;
}

const std::vector<PnlColumn>& InOutColumns()
{
    // With the same fixed positions as the other page, index 2 is the stock here, so this page
    // opens sorted by stock, and the frozen columns reach up to the description.
    static const std::vector<PnlColumn> columns{
        {"No.", -1, 40, R, true, false, 0, false},
        {"Account", PnlReply::JournalAccount, 60, L, true, false, 0, false},
        {"Stock", PnlReply::JournalStock, 60, L, false, false, 0, false},
        {"Description", PnlReply::JournalDescription, 120, L, false, false, 0, false},
        {"Date", PnlReply::JournalTransDate, 80, L, true, false, 0, false},
        {"Shares", PnlReply::JournalShares, 60, R, false, false, 0, false},
        {"Prc", PnlReply::JournalPrice, 60, R, false, false, 0, false},
        {"TVal", PnlReply::JournalTotalValue, 100, R, false, false, 0, false},
        {"TVol", PnlReply::JournalTotalVolume, 60, R, false, false, 0, false},
        {"Avg Price", PnlReply::JournalAvgBuyPrice, 60, R, false, false, 0, false},
        {"Gain", PnlReply::JournalGainPercent, 40, R, false, true, 2, false},
        {"Gross", PnlReply::JournalProfit, 100, R, false, true, 0, true},
        {"Net", PnlReply::JournalNetProfit, 100, R, false, true, 0, true},
    };
    return columns;
}

std::string IsoDate(const wxDateTime& date)
{
    // An invalid date becomes an empty text instead of reaching FormatISODate, which needs a valid
    // one. OnGo relies on this: an empty text is how it notices a missing date.
    return date.IsValid() ? Utf8(date.FormatISODate()) : std::string();
}

/// A year-month-day text as a day; today when it is empty or does not read.
wxDateTime DayOr(const std::string& text, const wxDateTime& today)
{
    wxDateTime day;
    const wxString iso = wxString::FromUTF8(text);
    if (text.empty() || !day.ParseISODate(iso))
        return today;
    return day;
}

/// Builds a page's grid over its private table: columns, sorted by the
/// third, no sorting by the user, no row labels, the summary shown and the
/// leading columns frozen.
void BuildGrid(UltimateGrid& host, const TopicTablePtr& table, const std::vector<PnlColumn>& columns,
               const std::locale& numbers)
{
    // The view is handed to the grid by SetTable with ownership, as its second argument says, so
    // nothing here deletes it. `rows` refers into the view and stays usable after that call.
    auto* view = new CustomGridTableDT(numbers, 100);
    GridRowView& rows = view->GetRowView();
    for (const PnlColumn& c : columns)
        rows.AddColumn(c.label, true, c.width, c.dataColumn, c.align, wxALIGN_CENTRE_VERTICAL,
                       c.yellow ? kPnlYellow : kPnlGrey, 0, c.ascending, c.precision, true, true,
                       RendererKind::Default, 0, c.summed ? SummaryType::Sum : SummaryType::None, nullptr,
                       nullptr, true);
    CustomGrid* grid = host.GetGrid();
    grid->SetTable(view, true, wxGrid::wxGridSelectRows);
    // The grid shares ownership of the table from here on; the destructor takes this share back.
    rows.SetDataTable(table);
    host.SetMinSize(wxSize(10, 10));
    grid->SetSort(2, true);
    grid->FitToPage = true;
    grid->AllowSorting = false;
    grid->SetRowLabelSize(0);
    grid->SetShowSummary(true);
    grid->FixCol = kFrozenColumns;
}

UltimateGrid& HostOf(PnLUI& layout, Page page)
{
    return page == Page::Out ? *layout.m_OutGrid : *layout.m_InOutGrid;
}
} // namespace

PnL::PnL(wxWindow* parent, const Servers& servers, const Session& session, ReferenceData& reference,
         Accounts& accounts, Replies& replies, const std::locale& numbers, Today today, wxWindowID id,
         const wxPoint& pos, const wxSize& size)
    : PnLUI(parent, reference, accounts, id, pos, size), m_Servers(servers), m_Session(session),
      m_Accounts(accounts), m_Replies(replies), m_Today(std::move(today)),
      m_OutTable(std::make_shared<TopicTable>()), m_JournalTable(std::make_shared<TopicTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::ProfitAndLoss(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool) { RunQuery(account); })
{
    WindowType = kPnlWindowType;

    BoardPanel& bar = *m_Board;
    // The casts give the braced list one element type, which the loop needs, since the controls
    // are of different classes.
    for (wxWindow* hidden : {static_cast<wxWindow*>(bar.m_boardAll), static_cast<wxWindow*>(bar.m_boardRG),
                             static_cast<wxWindow*>(bar.m_boardNG), static_cast<wxWindow*>(bar.m_boardTN),
                             static_cast<wxWindow*>(bar.m_fdChoice)})
        hidden->Hide();
    for (wxWindow* shown :
         {static_cast<wxWindow*>(bar.m_stockCombo), static_cast<wxWindow*>(bar.m_accountCombo),
          static_cast<wxWindow*>(bar.m_startDatePicker), static_cast<wxWindow*>(bar.m_endDatePicker),
          static_cast<wxWindow*>(bar.m_goButton), static_cast<wxWindow*>(bar.m_exportButton)})
        shown->Show();
    // The two radio buttons sit in a sizer of their own, so they are shown through it, nested
    // items included.
    bar.GetSizer()->Show(bar.m_stockModeSizer, true);
    // The bar starts on all stocks: the stock picker is off and the remembered stock empty, and an
    // empty stock is what Request takes as a request for all of them.
    bar.m_allStocksRadio->SetValue(true);
    bar.m_oneStockRadio->SetValue(false);
    bar.m_stockCombo->SetText(wxEmptyString);
    bar.m_stockCombo->Disable();
    bar.m_stock.clear();
    bar.Layout();

    const wxDateTime now = m_Today();
    SetDates(now, now);

    // The tables get their columns before BuildGrid binds them to views that address those columns
    // by index.
    PnlReply::DeclareTable(Page::Out, m_OutTable->Table);
    PnlReply::DeclareTable(Page::InOut, m_JournalTable->Table);
    BuildGrid(*m_OutGrid, m_OutTable, OutColumns(), numbers);
    BuildGrid(*m_InOutGrid, m_JournalTable, InOutColumns(), numbers);
    // Between the filter bar and the pages.
    m_Failure = ListFailureLine::Insert(*this, *GetSizer(), 1);
    m_OutGrid->SetFocus();

    m_Notebook->SetSelection(0);
    Bind(EVT_BOARDPANEL_GO, &PnL::OnGo, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &PnL::OnExportXls, this);
    Bind(EVT_BOARDPANEL_STARTDATE, &PnL::OnStartDate, this);
    Bind(EVT_BOARDPANEL_ENDDATE, &PnL::OnEndDate, this);
    SetDoubleBuffered(true);
    Layout();
}

PnL::~PnL()
{
    // The timer and the fetch both call back into this object, so they are stopped before anything
    // they use is taken apart.
    m_RepaintTimer.Stop();
    m_Fetch.Cancel();
    for (const Page page : {Page::Out, Page::InOut})
    {
        // The grids are child windows, destroyed by the base classes after this class's members
        // are gone. Each is therefore paused and parted from its table here, while both still
        // exist.
        GetGrid(page).PauseRefresh();
        HostOf(*this, page)
            .GetGrid()
            ->GetGridTable()
            ->GetRowView()
            .SetDataTable(std::shared_ptr<DataTable>());
    }
}

DataTable& PnL::GetTable(Page page)
{
    return page == Page::Out ? m_OutTable->Table : m_JournalTable->Table;
}

CustomGrid& PnL::GetGrid(Page page)
{
    return *HostOf(*this, page).GetGrid();
}

void PnL::ApplyTheme(const std::string& skin)
{
    m_Board->ApplyTheme(skin);
    m_Notebook->ApplySkinTabArt(skin);
    m_OutGrid->ApplyTheme(skin);
    m_InOutGrid->ApplyTheme(skin);
}

wxString PnL::GetParam() const
{
    // Account and stock are those of the last request or of the restored text, but the dates are
    // read from the bar, so a date changed without a Go is saved as well.
    PnlState state;
    state.account = m_Account;
    state.stock = m_Stock;
    state.start = IsoDate(m_Board->m_startDate);
    state.end = IsoDate(m_Board->m_endDate);
    state.outSettings = Utf8(m_OutGrid->GetGrid()->SaveSettings());
    state.inOutSettings = Utf8(m_InOutGrid->GetGrid()->SaveSettings());
    return wxString::FromUTF8(state.Format());
}

bool PnL::SetParam(const wxString& param)
{
    const PnlState state = PnlState::Parse(Utf8(param));
    // Empty settings leave the grid as BuildGrid made it.
    if (!state.outSettings.empty())
        GetGrid(Page::Out).LoadSettings(wxString::FromUTF8(state.outSettings));
    if (!state.inOutSettings.empty())
        GetGrid(Page::InOut).LoadSettings(wxString::FromUTF8(state.inOutSettings));
    m_Account = state.account.empty() ? m_Accounts.GetCurrentAccount() : state.account;
    if (!state.stock.empty())
        m_Stock = state.stock;
    const wxDateTime today = m_Today();
    SetDates(DayOr(state.start, today), DayOr(state.end, today));
    m_Board->SetStock(wxString::FromUTF8(state.stock));
    m_Board->m_stockCombo->Enable(!state.stock.empty());
    // The request goes to the query page, which a restore does not change: "Out" in a window that
    // has had no Go yet. Without a full set of account and dates nothing is fetched and the picker
    // just shows the account.
    if (!m_Account.empty() && !state.start.empty() && !state.end.empty())
        SelectAccount(wxString::FromUTF8(m_Account), wxString::FromUTF8(state.stock),
                      wxString::FromUTF8(state.start), wxString::FromUTF8(state.end));
    else
        ShowAccount(m_Account);
    return true;
}

void PnL::Limit(wxDatePickerCtrl& picker, const PnlPeriod::Range& range, const wxDateTime& choice,
                wxDateTime& remembered)
{
    // The range goes in before the value, and the value is clamped first, because SetValue expects
    // a date inside the current range. It sends no change event, so moving one picker does not set
    // off the handler of the other. The bar remembers the same clamped date the picker shows.
    picker.SetRange(range.first, range.last);
    remembered = PnlPeriod::Clamp(choice, range);
    picker.SetValue(remembered);
}

void PnL::SetDates(const wxDateTime& start, const wxDateTime& end)
{
    // The choices are kept as given, before any clamping, and each range is worked out from the
    // other date as given too.
    m_StartChoice = start;
    m_EndChoice = end;
    Limit(*m_Board->m_startDatePicker, PnlPeriod::StartRange(end), start, m_Board->m_startDate);
    Limit(*m_Board->m_endDatePicker, PnlPeriod::EndRange(start), end, m_Board->m_endDate);
}

void PnL::OnStartDate(BoardPanelStartDateEvent& event)
{
    // The end is clamped again from m_EndChoice, not from the end now shown. Say 2024-06-30 was
    // chosen as the end and the start passes through 2002 while being typed: the end shown moves
    // along, but once the start reads 2024-06-01 the end is worked out from 2024-06-30 again.
    m_StartChoice = event.GetDate();
    Limit(*m_Board->m_endDatePicker, PnlPeriod::EndRange(event.GetDate()), m_EndChoice, m_Board->m_endDate);
}

void PnL::OnEndDate(BoardPanelEndDateEvent& event)
{
    m_EndChoice = event.GetDate();
    Limit(*m_Board->m_startDatePicker, PnlPeriod::StartRange(event.GetDate()), m_StartChoice,
          m_Board->m_startDate);
}

void PnL::OnGo(BoardPanelGoEvent& /*event*/)
{
    // Settled before the gate is asked, since a PIN prompt can delay RunQuery until another tab is
    // on screen. A selection other than 1, including none, gives the "Out" page.
    m_QueryPage = m_Notebook->GetSelection() == 1 ? Page::InOut : Page::Out;
    const std::string account = Utf8(m_Board->m_account);
    const std::string start = IsoDate(m_Board->m_startDate);
    const std::string end = IsoDate(m_Board->m_endDate);
    // When both account and dates are missing, the message asks for the account first.
    if (account.empty() || start.empty() || end.empty())
    {
        ModalPrompt::ShowMessage(account.empty() ? _("Please choose an account.")
                                                 : _("Please choose the dates."),
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }
    SelectAccount(wxString::FromUTF8(account), m_Board->m_stock, wxString::FromUTF8(start),
                  wxString::FromUTF8(end));
}

void PnL::SelectAccount(const wxString& account, const wxString& stock, const wxString& start,
                        const wxString& end)
{
    // A verified account is acted on inside the gate's call, with what was
    // given; after a prompt the action comes later and reads the bar.
    const Given given{Utf8(stock), Utf8(start), Utf8(end)};
    // m_Selecting points at a local, so it must be null again before this method returns. RunQuery
    // takes a non-null pointer as the sign that it was called from inside the gate's call.
    m_Selecting = &given;
    m_Gate.SelectAccount(Utf8(account));
    m_Selecting = nullptr;
}

void PnL::RunQuery(const std::string& account)
{
    // The values are copied, so the request does not depend on how long the pointer stays valid.
    const Given query = m_Selecting != nullptr ? *m_Selecting
                                               : Given{Utf8(m_Board->m_stock), IsoDate(m_Board->m_startDate),
                                                       IsoDate(m_Board->m_endDate)};
    Request(m_QueryPage, account, query.stock, query.start, query.end);
}

void PnL::RequestOut(const wxString& account, const wxString& stock, const wxString& start,
                     const wxString& end)
{
    Request(Page::Out, Utf8(account), Utf8(stock), Utf8(start), Utf8(end));
}

void PnL::RequestInOut(const wxString& account, const wxString& stock, const wxString& start,
                       const wxString& end)
{
    Request(Page::InOut, Utf8(account), Utf8(stock), Utf8(start), Utf8(end));
}

void PnL::Request(Page page, const std::string& account, const std::string& stock, const std::string& start,
                  const std::string& end)
{
    CustomGrid& grid = GetGrid(page);
    // The grid is paused before its table is emptied and stays so until OnReply; the early return
    // below has to resume it itself, because no reply will come.
    grid.PauseRefresh();
    GetTable(page).Clear();
    m_Failure->Emptied();
    if (account.empty())
    {
        grid.ResumeRefresh();
        grid.StartRefresh();
        return;
    }
    m_Stock = stock;
    // The other page's journal is of the account asked before: it goes too.
    if (account != m_Account)
    {
        for (const Page each : {Page::Out, Page::InOut})
        {
            if (each == page)
                continue;
            // This page is resumed at once, unlike the one asked for: no reply is on its way to
            // fill it.
            CustomGrid& other = GetGrid(each);
            other.PauseRefresh();
            GetTable(each).Clear();
            other.ResumeRefresh();
            other.StartRefresh();
        }
    }
    m_Account = account;
    m_Failure->Fetching();
    // Two choices make the kind: the page, and whether a stock is named. "In/Out" for one stock is
    // thus another kind than "In/Out" for all stocks.
    const Replies::Kind kind = PnlRequests::KindOf(page == Page::InOut, !stock.empty());
    // The reply this request got, read by its own callback: another
    // window's request of the same kind may replace the engine's copy.
    auto reply = std::make_shared<HttpReply>();
    // One fetch serves both pages, so a new request takes the place of one still out, whichever
    // page that was for. The step holds its own copies of the texts and passes `stop` on, which
    // lets a cancel reach the running request.
    StepSequence& fetch = m_Fetch.Prepare();
    // The step reads the concerns alone, never the window.
    fetch.SetSteps(
        {{PnlRequests::Name(kind), [&servers = m_Servers, &session = m_Session, &replies = m_Replies, reply,
                                    kind, account, stock, start, end](const std::atomic<bool>& stop)
          {
              *reply =
                  PnlRequests::Request(servers, session, replies, kind, account, stock, start, end, &stop);
          }}});
    // The sequence's own status and text are ignored: OnReply judges by the reply alone. The
    // callback holds `this`, which is why the destructor has to cancel the fetch.
    m_Fetch.Start([this, page, reply](int, const std::string&) { OnReply(page, *reply); });
}

void PnL::OnReply(Page page, const HttpReply& reply)
{
    // No journal came: the panel's failure line says why. A reply that
    // came but reads wrong keeps its parser's message box.
    std::optional<std::string> message;
    if (const std::string failure = FetchFailure::Of(reply); !failure.empty())
        m_Failure->Failed(m_Account, failure);
    else
    {
        // Read fills the page's table and returns a message when the body does not read. That
        // message is shown only at the end.
        m_Failure->Fetched(m_Account);
        message = PnlReply::Read(page, reply.body, GetTable(page));
    }
    GetGrid(page).ForceRefresh();
    for (const Page each : {Page::Out, Page::InOut})
    {
        // Both grids are resumed, not just this page's: if this request replaced one for the other
        // page, that page was paused by Request and its reply never came.
        GetGrid(each).ResumeRefresh();
        GetGrid(each).StartRefresh();
    }
    // The periodic repaint starts with the first reply, failed or not; before that there is
    // nothing to repaint.
    m_RepaintTimer.Start(kPnlRepaintMs);
    Refresh();
    // Comes last because the modal box holds this method until it is closed; by then both grids
    // are running again.
    if (message)
        ModalPrompt::ShowMessage(wxString::FromUTF8(*message), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
}

void PnL::Repaint()
{
    CustomGrid& grid = GetGrid(m_QueryPage);
    // A rebuild still under way is left to finish. Starting another at every tick could keep a
    // slow one from getting done.
    if (!grid.IsRefreshBusy())
        grid.StartRefresh();
    UltimateGrid& host = HostOf(*this, m_QueryPage);
    host.UpdateScrollBars();
    Refresh();
    host.UpdateScrollBars();
}

void PnL::ShowAccount(const std::string& account)
{
    TIKOProAccountCombo& picker = *m_Board->m_accountCombo;
    wxLVComboPopupBase* popup = picker.GetPopup();
    const wxString text = wxString::FromUTF8(account);
    // The row is -1 without a popup or with an empty account, so all the cases with nothing to
    // show leave by the same test below.
    const int row = popup == nullptr || text.empty() ? -1 : popup->Search(text, false, true);
    // An account the picker does not list changes nothing: the bar keeps the one it had, and the
    // next Go sends that one.
    if (row < 0)
        return;
    // The row's text goes in first and the account last, so the account is the text set in the
    // end. OnGo does not read the picker but m_account, which has to be set along with it.
    picker.SetValue(popup->RowText(row));
    popup->m_rememberedRow = row;
    picker.SetText(text);
    m_Board->m_account = text;
}

std::string PnL::ExportSheetName() const
{
    return PnlPeriod::SheetName(m_QueryPage, m_Stock, m_Board->m_startDate, m_Board->m_endDate);
}

void PnL::OnExportXls(BoardPanelExportXLSEvent& /*event*/)
{
    const std::filesystem::path path = ExportPath("PnL.xlsx");
    GetGrid(m_QueryPage)
        .ExportToExcel(wxString::FromUTF8(path.string()), wxString::FromUTF8(ExportSheetName()), true);
}
