/*
 * Shows one account's trades in a grid, copied from the engine's tables into a table of the
 * panel's own. Picking, Refresh and a restored state all meet in SelectAccount, whose gate calls
 * back to show the account and to request its list. The request brings no rows itself: they come
 * later, when ReloadAccount arms the one-shot timer that ends in Reload. m_Account ties the steps
 * together, and each refill of the table stands between PauseRefresh and ResumeRefresh, so the
 * grid never reads half-filled rows.
 */
#include "panels/account/TradeList.h"

#include <filesystem>
#include <utility>
#include <vector>

#include <wx/grid.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/AccountGrid.h"
#include "panels/account/core/TradeListState.h"
#include "tables/DataTable.h"
#include "tables/KeyedRowCopy.h"
#include "trading/OrderListState.h"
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
constexpr int kTradeListRepaintMilliseconds = 200;
constexpr int kTradeListPopupHeight = 60;

using AccountGrid::PlainColumn;
constexpr int kSum = SummaryType::Sum;
constexpr int kNoSum = SummaryType::None;
// Only "B Val" and "S Val" carry kSum, so the summary row that the constructor switches on adds up
// these two and leaves prices and volumes alone.
constexpr PlainColumn kTradeListColumns[] = {
    {"IDX Number", 0, 80, wxALIGN_LEFT, true, false, false, kNoSum},
    {"Time", 1, 80, wxALIGN_LEFT, true, false, false, kNoSum},
    {"Stock", 2, 80, wxALIGN_LEFT, true, false, false, kNoSum},
    {"B/S", 3, 30, wxALIGN_LEFT, true, false, false, kNoSum},
    {"Price", 4, 80, wxALIGN_RIGHT, false, true, true, kNoSum},
    {"Vol", 5, 80, wxALIGN_RIGHT, false, true, true, kNoSum},
    {"B Val", 6, 80, wxALIGN_RIGHT, false, false, false, kSum},
    {"S Val", 7, 80, wxALIGN_RIGHT, false, false, false, kSum},
};

} // namespace

// Both gate callbacks capture this. m_Gate is the last member declared, so it is built after the
// table and account they lead to, and destroyed before them.
TradeList::TradeList(wxWindow* parent, RefreshRequest refreshTradeList, const Servers& servers,
                     const Session& session, Accounts& accounts, AccountData& accountData,
                     ReferenceData& reference, const std::locale& numbers)
    : TradeListUI(parent, reference, accounts), m_RefreshTradeList(std::move(refreshTradeList)),
      m_Accounts(accounts), m_AccountData(accountData), m_Trades(std::make_unique<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Default(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool /*pinTyped*/) { RequestTradeList(account); })
{
    WindowType = WindowTypeNumber;
    // The columns must exist before BuildPlainGrid is given the table.
    TableSchemas::DeclareTradeList(*m_Trades);
    m_BoardPanel->KeepOnlyExport();
    m_AccountCombo->SetDataTable(&accounts.GetAccountTable());
    m_AccountCombo->SetPopupMaxHeight(kTradeListPopupHeight);
    m_Gate.FollowPicker(*m_AccountCombo, [this](const std::string& account) { SelectAccount(account); });

    m_Table = AccountGrid::BuildPlainGrid(*m_Grid, numbers, 100, kTradeListColumns, *m_Trades);
    // Between the account row and the grid.
    m_Failure = ListFailureLine::Insert(*this, *GetSizer(), 1);
    GetGrid()->SetShowSummary(true);

    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);

    Bind(EVT_BOARDPANEL_EXPORTXLS, &TradeList::OnExportXLS, this);
    Bind(wxEVT_BUTTON, &TradeList::OnRefreshClick, this, RefreshId);
}

TradeList::~TradeList()
{
    // No rebuild reads the table once the pause returns; the grid (and its
    // table) go later with the children, the PIN check with the members.
    m_RefreshTimer.Stop();
    // Stopped here as well as in the base destructor: a reload after this body would touch a table
    // the grid has already let go of.
    m_ReloadTimer.Stop();
    AccountGrid::Release(*GetGrid(), *m_Table);
    Unbind(wxEVT_BUTTON, &TradeList::OnRefreshClick, this, RefreshId);
    Unbind(EVT_BOARDPANEL_EXPORTXLS, &TradeList::OnExportXLS, this);
}

CustomGrid* TradeList::GetGrid() const
{
    return m_Grid->GetGrid();
}

void TradeList::ApplyTheme(const std::string& skin)
{
    m_Grid->ApplyTheme(skin);
    AccountGrid::PaintBlack(*m_RefreshButton);
    Refresh();
}

wxString TradeList::GetParam() const
{
    // Saves m_Account, not the picker's text, so an account that is merely typed in is not stored.
    return wxString::FromUTF8(OrderListState::FormatParam(m_Account, Utf8(GetGrid()->SaveSettings())));
}

bool TradeList::SetParam(const wxString& param)
{
    const OrderListState::Param state = OrderListState::ParseParam(Utf8(param));
    // The grid settings are applied before the PIN check, so they are restored even when the check
    // is refused.
    GetGrid()->LoadSettings(wxString::FromUTF8(state.gridSettings));
    SelectAccount(m_Accounts.RestoredAccount(state.account));
    return true;
}

wxString TradeList::GetAccountText() const
{
    return m_AccountCombo->GetValue();
}

void TradeList::ReloadAccount(const wxString& account, int intervalMs)
{
    // Sets the account without the PIN gate and leaves the picker's text as it is. StartOnce
    // restarts a running timer, so close calls merge: with an interval of 100 ms, calls at 0 and
    // 50 ms give one reload at 150 ms.
    m_Account = Utf8(account);
    m_ReloadTimer.StartOnce(intervalMs);
}

void TradeList::SelectAccount(const std::string& account)
{
    m_Gate.SelectAccount(account);
}

void TradeList::ShowAccount(const std::string& account)
{
    m_AccountCombo->SetText(wxString::FromUTF8(account));
}

void TradeList::RequestTradeList(const std::string& account)
{
    // Leaves the present account and its rows untouched.
    if (account.empty())
        return;
    m_Account = account;
    // Another account's trades never stand under this one's id, not even
    // while its list is out.
    if (account != m_Failure->GetRowsAccount())
    {
        CustomGrid* grid = GetGrid();
        grid->PauseRefresh();
        // Runs only when the account changes. With A's rows on show, a request for B empties the
        // grid at once, while a second request for A keeps the rows until the reload.
        KeyedRowCopy::Refill(*m_Trades, {});
        grid->ResumeRefresh();
        m_Failure->Emptied();
    }
    // Calling an empty std::function throws. Returning before Fetching also keeps the failure line
    // from announcing a fetch that nobody was asked for.
    if (!m_RefreshTradeList)
        return;
    // The reload after the main window's fetch tells the outcome.
    m_Failure->Fetching();
    m_RefreshTradeList(account);
}

void TradeList::OnRefreshClick(wxCommandEvent& /*event*/)
{
    const std::string account = TradeListState::AccountOfPicker(Utf8(m_AccountCombo->GetValue()));
    // An empty text has to stop here, because SelectAccount takes "" as the current account.
    if (!account.empty())
        SelectAccount(account);
}

void TradeList::OnReloadTimer(wxTimerEvent& /*event*/)
{
    Reload();
}

void TradeList::Reload()
{
    // The base constructor starts this timer as a repeating one, and this stop turns it into a
    // single first reload. A direct call likewise cancels a reload still pending.
    m_ReloadTimer.Stop();
    CustomGrid* grid = GetGrid();
    grid->PauseRefresh();
    std::vector<KeyedRowCopy::Cells> rows;
    if (!m_Account.empty())
        rows = TradeListState::CopyTrades(TradeListState::FindTradeTable(m_AccountData, m_Account));
    // Taken before the move below, after which the content of rows can no longer be relied on.
    const bool shown = !rows.empty();
    KeyedRowCopy::Refill(*m_Trades, std::move(rows));
    grid->ResumeRefresh();
    // The account's own table holds what its last good fetch brought.
    const std::string failure = m_AccountData.GetListFailure(AccountData::FetchedList::Trades, m_Account);
    // An empty text means the last fetch succeeded. Otherwise the line also learns whether older
    // rows are still on show beneath it.
    if (failure.empty())
        m_Failure->Fetched(m_Account);
    else
        m_Failure->FailedOver(m_Account, failure, shown);
}

void TradeList::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // Stopping and restarting counts the 200 ms from the end of a repaint, so a slow repaint does
    // not run straight into the next one.
    m_RefreshTimer.Stop();
    AccountGrid::RepaintHost(*m_Grid);
    Refresh();
    m_RefreshTimer.Start(kTradeListRepaintMilliseconds);
}

void TradeList::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    ExportXLS();
}

void TradeList::ExportXLS()
{
    // Read once, so that the file name and the sheet name agree even when the export runs across
    // midnight.
    const wxDateTime now = m_Clock();
    const int year = now.GetYear();
    // wxDateTime counts months from 0: March comes as 2 and becomes 3.
    const int month = static_cast<int>(now.GetMonth()) + 1;
    const int day = now.GetDay();
    const std::filesystem::path path = ExportPath(TradeListState::ExportFileName(year, month, day));
    GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()),
                             wxString::FromUTF8(OrderListState::ExportSheetName(year, month, day)), true);
}
