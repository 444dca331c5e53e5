/*
 * Fetches one account's trade history and shows it in a grid. The picker, SetParam and "Refresh"
 * all lead to SelectAccount, which passes the account to m_Gate; the gate calls back ShowAccount
 * and RequestTradeHistory. The reply ends in OnHistory, which reads it into m_Reply, reads it
 * again into the table in AccountData, and fills m_Shown, the table behind the grid, from m_Reply.
 * The failure line follows the same steps, so an empty grid can be told from a failed fetch.
 * Columns are declared before the grid is built.
 */
#include "panels/account/TradeHistory.h"

#include <filesystem>
#include <utility>

#include <wx/grid.h>
#include <wx/stattext.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/AccountRequest.h"
#include "engine/accountdata/TradeHistoryRequests.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/AccountGrid.h"
#include "panels/account/core/TradeHistoryRows.h"
#include "panels/account/core/TradeListState.h"
#include "tables/DataTable.h"
#include "trading/OrderListState.h"
#include "transport/FetchFailure.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ListFailureLine.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"

namespace
{
namespace Col = TradeHistoryRows;

constexpr int kTradeHistoryRepaintMilliseconds = 200;
constexpr int kTradeHistoryPopupHeight = 60;

using AccountGrid::PlainColumn;
constexpr int kNone = SummaryType::None;
// The four text columns align left and the four figures, from "Price" on, align right with the
// opposite flags. No column asks for a summary.
constexpr PlainColumn kTradeHistoryColumns[] = {
    {"Trans Date", Col::TransactionDate, 80, wxALIGN_LEFT, true, false, false, kNone},
    {"Trade Number", Col::TradeNumber, 80, wxALIGN_LEFT, true, false, false, kNone},
    {"Stock", Col::Stock, 80, wxALIGN_LEFT, true, false, false, kNone},
    {"B/S", Col::BuySell, 30, wxALIGN_LEFT, true, false, false, kNone},
    {"Price", Col::Price, 60, wxALIGN_RIGHT, false, true, true, kNone},
    {"Vol (Shares)", Col::Volume, 60, wxALIGN_RIGHT, false, true, true, kNone},
    {"Vol (Lot)", Col::VolumeLots, 60, wxALIGN_RIGHT, false, true, true, kNone},
    {"Value", Col::Value, 60, wxALIGN_RIGHT, false, true, true, kNone},
};

} // namespace

TradeHistory::TradeHistory(wxWindow* parent, const Servers& servers, const Session& session,
                           Accounts& accounts, AccountData& accountData, ReferenceData& reference,
                           const std::locale& numbers)
    : TradeHistoryUI(parent, reference, accounts), m_Servers(servers), m_Session(session),
      m_AccountData(accountData), m_Reply(std::make_unique<DataTable>()),
      m_Shown(std::make_unique<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Default(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool /*pinTyped*/) { RequestTradeHistory(account); })
{
    WindowType = WindowTypeNumber;
    // m_Reply takes the reply's own layout and m_Shown the grid's, so the two are declared
    // separately and TradeHistoryRows::Fill converts between them.
    TableSchemas::DeclareTradeHistory(*m_Reply);
    TradeHistoryRows::DeclareShown(*m_Shown);
    m_BoardPanel->KeepOnlyExport();
    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    m_AccountCombo->SetPopupMaxHeight(kTradeHistoryPopupHeight);
    // A pick takes the same path as SetParam and "Refresh", so none of them gets round the gate.
    m_Gate.FollowPicker(*m_AccountCombo, [this](const std::string& account) { SelectAccount(account); });

    m_Table = AccountGrid::BuildPlainGrid(*m_Grid, numbers, 2000, kTradeHistoryColumns, *m_Shown);
    // Between the account row and the grid.
    m_Failure = ListFailureLine::Insert(*this, *GetSizer(), 1);

    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);

    Bind(EVT_BOARDPANEL_EXPORTXLS, &TradeHistory::OnExportXLS, this);
    Bind(wxEVT_BUTTON, &TradeHistory::OnRefreshClick, this, RefreshId);
}

TradeHistory::~TradeHistory()
{
    // The request out is cancelled with its member; no rebuild reads the
    // table once the pause returns.
    m_RefreshTimer.Stop();
    // The grid lets go of its table here, while m_Shown still exists; the members are destroyed
    // only after this body.
    AccountGrid::Release(*GetGrid(), *m_Table);
    Unbind(wxEVT_BUTTON, &TradeHistory::OnRefreshClick, this, RefreshId);
    Unbind(EVT_BOARDPANEL_EXPORTXLS, &TradeHistory::OnExportXLS, this);
}

CustomGrid* TradeHistory::GetGrid() const
{
    return m_Grid->GetGrid();
}

void TradeHistory::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
    m_BoardPanel->ApplyTheme(skin);
    // Skin names are compared exactly, case included; any other name gets the grey text and the
    // (16, 16, 16) background.
    if (skin == "Dark")
        m_AccountLabel->SetForegroundColour(wxColour(240, 240, 240));
    else if (skin == "Material")
        m_AccountLabel->SetForegroundColour(wxColour(255, 255, 255));
    else
        m_AccountLabel->SetForegroundColour(wxColour(192, 192, 192));
    m_AccountLabel->SetBackgroundColour(skin == "Dark" || skin == "Material" ? wxColour(0, 0, 0)
                                                                             : wxColour(16, 16, 16));
    AccountGrid::PaintBlack(*m_RefreshButton);
    Refresh();
}

wxString TradeHistory::GetParam() const
{
    // This is the account last requested, which can differ from the picker's text while the gate
    // has not yet let a new one through.
    return wxString::FromUTF8(m_Account);
}

bool TradeHistory::SetParam(const wxString& param)
{
    SelectAccount(Utf8(param));
    // The fetch ends later in OnHistory, so true says nothing about its outcome.
    return true;
}

void TradeHistory::SelectAccount(const std::string& account)
{
    m_Gate.SelectAccount(account);
}

void TradeHistory::ShowAccount(const std::string& account)
{
    // The account may have come from SetParam rather than the picker, so the picker is made to
    // show it.
    m_AccountCombo->SetText(wxString::FromUTF8(account));
}

void TradeHistory::RequestTradeHistory(const std::string& account)
{
    // An empty account changes nothing: the rows shown and any request still out stay as they are.
    if (account.empty())
        return;
    CustomGrid* grid = GetGrid();
    // The old account's rows go before the new request starts, so they are never shown under the
    // new name. The inner braces release the table's lock before the grid resumes.
    grid->PauseRefresh();
    {
        DataTable::ScopedLock lock(*m_Shown);
        m_Shown->Clear();
    }
    grid->ResumeRefresh();
    m_Failure->Emptied();
    m_Failure->Fetching();
    // Set once the old rows are gone, and from here on returned by GetParam.
    m_Account = account;
    // A new Prepare drops the reply still out and cancels its transfer.
    thread_wrapper::postrequest_thread& worker = m_Request.Prepare();
    AccountRequest::PrepareStatus(worker, m_Servers, m_Session);
    // The worker must be complete, with its status settings and body, before Start runs it.
    worker.m_PostFields = TradeHistoryRequests::ViewHistoryTradeBody(account);
    // The account is captured by copy, so the reply is reported under the account it was asked
    // for.
    m_Request.Start([this, account](int status, const std::string& body)
                    { OnHistory(account, status, body); });
}

void TradeHistory::OnHistory(const std::string& account, int status, const std::string& body)
{
    // Anything but a status-200 reply that reads is no history: the tables
    // empty and the line says why, so it never reads as an account without
    // trades.
    std::string failure = FetchFailure::OfWorker(status, body);
    // The body is parsed only if the transfer succeeded, and this call already fills m_Reply when
    // it reads well.
    if (failure.empty() && !TradeHistoryRequests::ReadHistoryLines(body, *m_Reply))
        failure = FetchFailure::Unreadable();
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the method.
    const std::string& reply = failure.empty() ? body : std::string();
    // Reading the empty reply clears m_Reply of rows left by an earlier reply or by one that
    // failed halfway.
    if (!failure.empty())
        TradeHistoryRequests::ReadHistoryLines(reply, *m_Reply);
    // The table in AccountData gets the same content as the grid's source, so after a failure it
    // does not keep another account's trades.
    TradeHistoryRequests::ReadHistoryLines(reply, m_AccountData.GetTradeHistoryTable());
    CustomGrid* grid = GetGrid();
    // With refreshing paused, the grid does not redraw from a half-filled table.
    grid->PauseRefresh();
    TradeHistoryRows::Fill(*m_Shown, *m_Reply);
    grid->ResumeRefresh();
    if (failure.empty())
        m_Failure->Fetched(account);
    else
        m_Failure->Failed(account, failure);
    Refresh();
}

void TradeHistory::OnRefreshClick(wxCommandEvent& /*event*/)
{
    // The picker's current text is used, not m_Account, and it passes through the gate again.
    const std::string account = Utf8(m_AccountCombo->GetValue());
    if (!account.empty())
        SelectAccount(account);
}

void TradeHistory::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // Stopped first and started again last, so the 200 ms count from the end of the repaint and
    // slow painting cannot make ticks pile up.
    m_RefreshTimer.Stop();
    AccountGrid::RepaintHost(*m_Grid);
    Refresh();
    m_RefreshTimer.Start(kTradeHistoryRepaintMilliseconds);
}

void TradeHistory::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    ExportXLS();
}

void TradeHistory::ExportXLS()
{
    // The clock is read once, so year, month and day in the sheet name belong to the same moment.
    const wxDateTime now = m_Clock();
    const std::filesystem::path path = ExportPath(TradeListState::HistoryExportFileName);
    // wxDateTime counts months from zero, so January (0) is passed as 1; the day already counts
    // from one.
    GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()),
                             wxString::FromUTF8(OrderListState::ExportSheetName(
                                 now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay())),
                             true);
}
