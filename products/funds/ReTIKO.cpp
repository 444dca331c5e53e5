/*
 * Runs a mutual fund panel: it takes a trading account, asks the servers about it and shows
 * products, portfolio, orders and history in four grids. An account passes the gate and reaches
 * TakeAccount, which starts the account check and the product list; only an account found to exist
 * has its five account lists requested. A list with a grid goes through one cycle: pause the grid,
 * empty the table, send, fill the table from the reply, resume. Once a product list has been
 * parsed, a timer keeps rebuilding the grids from those shared tables.
 */
#include "products/funds/ReTIKO.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <system_error>
#include <utility>

#include <wx/colour.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>

#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "products/funds/ReTIKOGrids.h"
#include "products/funds/UserAgreement.h"
#include "products/funds/core/FundAccountData.h"
#include "products/funds/core/FundProductList.h"
#include "products/funds/core/FundRequests.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/GridRowView.h"

namespace
{
constexpr int kReTIKOWindowType = 42;
constexpr int kReTIKOAccountPopupHeight = 60;
// The first tick comes 250 ms after a parsed product list; OnRefreshTimer sets each later one to
// 500 ms.
constexpr int kReTIKOFirstRefreshMilliseconds = 250;
constexpr int kReTIKORefreshMilliseconds = 500;
constexpr int kReTIKOReservedRows = 100;
constexpr int kReTIKOOrderPollMilliseconds = 100;
constexpr const char* kReTIKOAgreementTitle = "Persetujuan";
constexpr const char* kReTIKOPending = "IFUA sedang dalam proses";

/// `host`'s grid over `rows` with the view columns `declare` adds,
/// sortable, fitted to the page, by column 1.
void BindReTIKOGrid(UltimateGrid& host, const std::shared_ptr<DataTable>& rows, bool ascending,
                    const std::locale& numbers, const std::function<void(GridRowView&)>& declare = {})
{
    auto* table = new CustomGridTableDT(numbers, kReTIKOReservedRows);
    // An empty std::function tests false, so a grid without extra view columns simply passes none.
    if (declare)
        declare(table->GetRowView());
    table->GetRowView().SetDataTable(rows);
    ReTIKOGrids::Bind(host, table, ascending);
}

/// A list starter's steps: nothing while `request` is out; otherwise
/// `table` is emptied while `grid` (if any) rebuilds nothing, and `body`
/// goes out. The reply handler lifts the pause.
template <class Worker, class OnReply>
void StartReTIKOList(PolledRequest<Worker>& request, UltimateGrid* grid, DataTable& table,
                     const Servers& servers, const Session& session, const std::string& body, OnReply onReply)
{
    // Returns before anything is touched: the table and the pause belong to the request already
    // out, whose reply fills the one and lifts the other.
    if (request.IsBusy())
        return;
    if (grid != nullptr)
        grid->GetGrid()->PauseRefresh();
    table.Clear();
    // The worker gets its target and body before Start sends it.
    thread_wrapper::PrepareReTIKO(request.Prepare(), servers, session, body);
    request.Start(std::move(onReply));
}

/// The reply is dropped with its transfer; the grid's table is emptied and
/// the grid rebuilds again.
template <class Worker>
void DropReTIKOList(PolledRequest<Worker>& request, UltimateGrid* grid, DataTable& table)
{
    // Cancelled first, so no late reply can put rows back into the emptied table. That reply would
    // also have lifted the pause, which is why it is lifted here instead.
    request.Cancel();
    if (grid != nullptr)
        grid->GetGrid()->PauseRefresh();
    table.Clear();
    if (grid != nullptr)
        grid->GetGrid()->ResumeRefresh();
}
} // namespace

// The gate gets two callbacks: one only writes an account into the picker, the other hands an
// account to TakeAccount and ignores its flag. The tables are made in the initialiser list because
// the body declares their columns and binds the grids to them.
ReTIKO::ReTIKO(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
               RequestJoiner& joiner, const std::locale& numbers, std::function<std::string()> localIp)
    : ReTIKOUI(parent), m_Servers(servers), m_Session(session), m_Accounts(accounts), m_Numbers(numbers),
      m_LocalIp(std::move(localIp)), m_productTable(std::make_shared<DataTable>()),
      m_orderListTable(std::make_shared<DataTable>()), m_portfolioTable(std::make_shared<DataTable>()),
      m_historyTable(std::make_shared<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Reksadana(),
          [this](const std::string& account) { m_accountCombo->SetValue(wxString::FromUTF8(account)); },
          [this](const std::string& account, bool) { TakeAccount(account); }),
      m_createIfuaRequest(joiner, kReTIKOOrderPollMilliseconds),
      m_subscribeRequest(joiner, kReTIKOOrderPollMilliseconds),
      m_redeemRequest(joiner, kReTIKOOrderPollMilliseconds)
{
    WindowType = kReTIKOWindowType;
    m_accountCombo->SetPopupMaxHeight(kReTIKOAccountPopupHeight);
    // The picker is given the address of the table inside `accounts`, so `accounts` must outlive
    // this panel.
    m_accountCombo->SetDataTable(&accounts.GetAccountTable());
    // A pick goes to SelectAccount and not straight to the gate, so that the test for an empty
    // account applies to it.
    m_Gate.FollowPicker(*m_accountCombo, [this](const std::string& account) { SelectAccount(account); });
    // Must come before the grid is bound, because the view's columns are declared from this
    // table's schema.
    FundProductList::DeclareTable(*m_productTable);
    BindReTIKOGrid(*m_ReTIKOListGrid, m_productTable, true, numbers,
                   [this](GridRowView& view)
                   {
                       FundProductList::DeclareGridColumns(view, m_productTable->GetSchema(),
                                                           m_fundNameFilter, m_fundTypeFilter,
                                                           m_managementFilter);
                   });
    FundAccountData::DeclarePortfolioTable(*m_portfolioTable);
    // Orders and history share one column layout, so a change to DeclareOrderTable or
    // NewOrderTable affects both grids.
    FundAccountData::DeclareOrderTable(*m_orderListTable);
    FundAccountData::DeclareOrderTable(*m_historyTable);
    FundAccountData::DeclareBankSaldoTable(m_bankSaldoTable);
    FundAccountData::DeclareRedeemAccountTable(m_redeemAccountTable);
    m_portfolioGridTable = ReTIKOGrids::NewPortfolioTable(m_portfolioTable, numbers);
    m_orderListGridTable = ReTIKOGrids::NewOrderTable(m_orderListTable, numbers);
    m_historyGridTable = ReTIKOGrids::NewOrderTable(m_historyTable, numbers);
    // Products and portfolio start in ascending order, orders and history in descending order.
    ReTIKOGrids::Bind(*m_ReTIKOPortfolioGrid, m_portfolioGridTable, true);
    ReTIKOGrids::Bind(*m_ReTIKOOrderListGrid, m_orderListGridTable, false);
    ReTIKOGrids::Bind(*m_ReTIKOHistoryGrid, m_historyGridTable, false);
    m_notebook->SetSelection(0);
    SetBackgroundColour(wxColour(0, 0, 0));
    SetForegroundColour(wxColour(240, 240, 240));
    SetDoubleBuffered(true);

    // Each combo and its filter are set to the same entry together, so the choice on screen is the
    // one the grid applies.
    m_fundNameFilter.SetFilterValue(wxString());
    m_fundTypeFilter.SetFilterValue(FundTypeFilter::Every);
    m_fundTypeCombo->Append(FundTypeFilter::Every);
    m_fundTypeCombo->SetSelection(0);
    m_managementFilter.SetFilterValue(ManagementFilter::Every);
    m_managementCombo->Append(ManagementFilter::Every);
    m_managementCombo->SetSelection(0);
    // A click in any of the grids comes up to the panel.
    Bind(wxEVT_GRID_CELL_LEFT_CLICK, &ReTIKO::OnGridCellLeftClick, this);
    Layout();
}

ReTIKO::~ReTIKO()
{
    Unbind(wxEVT_GRID_CELL_LEFT_CLICK, &ReTIKO::OnGridCellLeftClick, this);
    // Before the tables go: a rebuild still running stops and none starts.
    m_refreshTimer.Stop();
    for (UltimateGrid* grid :
         {m_ReTIKOListGrid, m_ReTIKOPortfolioGrid, m_ReTIKOOrderListGrid, m_ReTIKOHistoryGrid})
        grid->GetGrid()->PauseRefresh();
}

// Gives the account last taken, which can differ from the text now in the picker. SetParam accepts
// the same string.
wxString ReTIKO::GetParam() const
{
    return wxString::FromUTF8(m_TradingAccount);
}

// An empty string changes nothing and still succeeds. Any other goes the way of a pick, so the
// gate has its say here too.
bool ReTIKO::SetParam(const wxString& param)
{
    if (!param.empty())
    {
        m_accountCombo->SetValue(param);
        SelectAccount(param.utf8_string());
    }
    return true;
}

void ReTIKO::ApplyTheme(const std::string& skin)
{
    m_notebook->ApplySkinTabArt(skin);
    for (UltimateGrid* grid :
         {m_ReTIKOListGrid, m_ReTIKOPortfolioGrid, m_ReTIKOOrderListGrid, m_ReTIKOHistoryGrid})
        grid->ApplyTheme(skin);
}

// Selects the picker's text again, through the gate. If it is the account already taken, its rows
// stay until the check has answered and the lists are requested anew.
void ReTIKO::OnRefreshClick(wxCommandEvent& /*event*/)
{
    SelectAccount(m_accountCombo->GetValue().utf8_string());
}

void ReTIKO::SelectAccount(const std::string& account)
{
    // The gate would take the first account for none; this panel waits for one.
    if (!account.empty())
        m_Gate.SelectAccount(account);
}

void ReTIKO::TakeAccount(const std::string& account)
{
    // Compared before m_TradingAccount is overwritten. Taking the same account again drops
    // nothing: requests still out run on, and the starters skip those.
    if (account != m_TradingAccount)
        DropAccountData();
    // Set before the check goes out, since ProcessIfuaCheck takes the account for its lists from
    // this member and not from the reply.
    m_TradingAccount = account;
    m_accountCombo->SetValue(wxString::FromUTF8(account));
    RequestIfuaCheck(account);
    // The product request names no account, so one already out when the account changes is still
    // good and is left to finish.
    ReloadProductList();
}

// The starters return at once while their request is busy, so the old account's requests have to
// be out of the way before TakeAccount asks for the new one.
void ReTIKO::DropAccountData()
{
    // The former account's answers never land on the new one, and its rows
    // are gone at once; the new account's check asks for them again.
    m_ifuaRequest.Cancel();
    m_riskRequest.Cancel();
    DropReTIKOList(m_portfolioRequest, m_ReTIKOPortfolioGrid, *m_portfolioTable);
    DropReTIKOList(m_orderListRequest, m_ReTIKOOrderListGrid, *m_orderListTable);
    DropReTIKOList(m_historyRequest, m_ReTIKOHistoryGrid, *m_historyTable);
    // The two bank tables have no grid here, so there is nothing to pause or resume.
    DropReTIKOList(m_bankSaldoRequest, nullptr, m_bankSaldoTable);
    DropReTIKOList(m_bankRedeemRequest, nullptr, m_redeemAccountTable);
}

void ReTIKO::ReloadProductList()
{
    // While a product request is out, its table, its pause and the combos are left alone.
    if (m_listRequest.IsBusy())
        return;
    CustomGrid& grid = *m_ReTIKOListGrid->GetGrid();
    // Stays paused until ProcessProductList calls Refilled.
    grid.PauseRefresh();
    m_productTable->Clear();
    // Selected by the program: no selection event. The filters follow the
    // lists, so a type or manager chosen before never hides funds unseen.
    m_fundTypeCombo->Clear();
    // From here the combo holds this one entry, until ProcessProductList appends the types the
    // reply names.
    m_fundTypeCombo->Append(FundTypeFilter::Every);
    m_fundTypeCombo->SetSelection(0);
    m_fundTypeFilter.SetFilterValue(FundTypeFilter::Every);
    m_managementCombo->Clear();
    m_managementCombo->Append(ManagementFilter::Every);
    m_managementCombo->SetSelection(0);
    m_managementFilter.SetFilterValue(ManagementFilter::Every);
    thread_wrapper::PrepareReTIKO(m_listRequest.Prepare(), m_Servers, m_Session);
    m_listRequest.Start([this](int status, const std::string& body) { ProcessProductList(status, body); });
}

void ReTIKO::RequestIfuaCheck(const std::string& account)
{
    if (m_ifuaRequest.IsBusy())
        return;
    // The account goes out under a key that depends on the request: CustomerNoKey here, CustIdKey
    // in RequestBankSaldo and TradingAccKey in the other four lists. A copied starter needs its
    // key looked at.
    thread_wrapper::PrepareReTIKO(m_ifuaRequest.Prepare(), m_Servers, m_Session,
                                  FundRequests::AccountBody(FundRequests::CustomerNoKey, account));
    m_ifuaRequest.Start([this](int status, const std::string& body) { ProcessIfuaCheck(status, body); });
}

void ReTIKO::RequestOrderList(const std::string& account)
{
    StartReTIKOList(m_orderListRequest, m_ReTIKOOrderListGrid, *m_orderListTable, m_Servers, m_Session,
                    FundRequests::AccountBody(FundRequests::TradingAccKey, account),
                    [this](int status, const std::string& body) { ProcessOrderList(status, body); });
}

void ReTIKO::RequestPortfolio(const std::string& account)
{
    StartReTIKOList(m_portfolioRequest, m_ReTIKOPortfolioGrid, *m_portfolioTable, m_Servers, m_Session,
                    FundRequests::AccountBody(FundRequests::TradingAccKey, account),
                    [this](int status, const std::string& body) { ProcessPortfolio(status, body); });
}

void ReTIKO::RequestHistory(const std::string& account)
{
    StartReTIKOList(m_historyRequest, m_ReTIKOHistoryGrid, *m_historyTable, m_Servers, m_Session,
                    FundRequests::AccountBody(FundRequests::TradingAccKey, account),
                    [this](int status, const std::string& body) { ProcessHistory(status, body); });
}

void ReTIKO::RequestBankSaldo(const std::string& account)
{
    StartReTIKOList(m_bankSaldoRequest, nullptr, m_bankSaldoTable, m_Servers, m_Session,
                    FundRequests::AccountBody(FundRequests::CustIdKey, account),
                    [this](int status, const std::string& body) { ProcessBankSaldo(status, body); });
}

void ReTIKO::RequestRedeemAccounts(const std::string& account)
{
    StartReTIKOList(m_bankRedeemRequest, nullptr, m_redeemAccountTable, m_Servers, m_Session,
                    FundRequests::AccountBody(FundRequests::TradingAccKey, account),
                    [this](int status, const std::string& body) { ProcessBankRedeem(status, body); });
}

// Decides what follows for the account: the agreement and then the risk questions when none
// exists, the five lists when it does, a message while it is pending, and nothing when the status
// is unknown.
void ReTIKO::ProcessIfuaCheck(int status, const std::string& body)
{
    switch (FundRequests::ReadIfuaCheck(status, body))
    {
    case FundRequests::IfuaStatus::NotExist:
    {
        UserAgreement agreement(this, wxString::FromUTF8(kReTIKOAgreementTitle));
        // The prompt waits for the customer while events go on, so the risk request is tested only
        // after it closes; another check may have started it meanwhile.
        if (agreement.ShowPrompt() == wxID_OK && !m_riskRequest.IsBusy())
        {
            thread_wrapper::PrepareReTIKO(m_riskRequest.Prepare(), m_Servers, m_Session);
            m_riskRequest.Start([this](int code, const std::string& reply)
                                { ProcessRiskProfile(code, reply); });
        }
        break;
    }
    case FundRequests::IfuaStatus::Exists:
    {
        // m_TradingAccount is still the account that was checked, because taking a different one
        // cancels the check. The five requests are independent, so their replies may arrive in any
        // order.
        RequestBankSaldo(m_TradingAccount);
        RequestRedeemAccounts(m_TradingAccount);
        RequestOrderList(m_TradingAccount);
        RequestPortfolio(m_TradingAccount);
        RequestHistory(m_TradingAccount);
        break;
    }
    // No list is requested in this state; selecting the account again or clicking Refresh repeats
    // the check.
    case FundRequests::IfuaStatus::Pending:
        ModalPrompt::ShowMessage(wxString::FromUTF8(kReTIKOPending), wxMessageBoxCaptionStr, wxOK | wxCENTRE,
                                 nullptr);
        break;
    case FundRequests::IfuaStatus::Unknown:
        break;
    }
}

void ReTIKO::ProcessProductList(int status, const std::string& body)
{
    // The error_code form does not throw, and a folder that is already there is no error.
    std::error_code error;
    // A folder that cannot be made only makes the logo downloads fail.
    std::filesystem::create_directory(FundProductList::LogoFolder, error);
    FundProductListResult list = FundProductList::Read(status, body, *m_productTable);
    // Both lists ignore case, as the reader does: "SAHAM" after "Saham" adds nothing.
    for (const auto& [combo, texts] :
         {std::pair{m_fundTypeCombo, &list.types}, {m_managementCombo, &list.managers}})
        for (const std::string& text : *texts)
            if (combo->FindString(wxString::FromUTF8(text)) == wxNOT_FOUND)
                combo->Append(wxString::FromUTF8(text));
    // Only `logos` is moved out of `list`; its `reply` is still read below.
    CacheLogos(std::move(list.logos));
    Refilled(*m_ReTIKOListGrid);
    const ProductReply& reply = list.reply;
    ShowReply(reply);
    if (reply.outcome != ProductReply::Outcome::Parsed)
        return;
    // The tick redraws all four grids, and it starts with the first parsed product list. A timer
    // already running is left alone, so another reply does not restart its countdown.
    if (!m_refreshTimer.IsRunning())
        m_refreshTimer.Start(kReTIKOFirstRefreshMilliseconds);
    CallAfter(&ReTIKO::AutoFitProductGrid);
    m_productFit = ProductFit::Due;
}

// Traced over the ticks: a reply sets Due; the next tick with an idle grid makes it Started, and
// RefreshGrids begins a rebuild. A tick that finds this rebuild running waits, and the first idle
// one after it fits the columns and goes back to None.
void ReTIKO::FitShownProducts()
{
    // The deferred fit of a reply runs while the grid still shows no rows:
    // the columns are fitted again once a rebuild begun after the fill is in.
    CustomGrid& grid = *m_ReTIKOListGrid->GetGrid();
    // A busy grid leaves the state as it is: a rebuild running while the fit is Due may have begun
    // before the fill and cannot count as the one awaited.
    if (m_productFit == ProductFit::None || grid.IsRefreshBusy())
        return;
    if (m_productFit == ProductFit::Due)
    {
        // The rebuild RefreshGrids starts now is the one that shows the fill.
        m_productFit = ProductFit::Started;
        return;
    }
    m_productFit = ProductFit::None;
    grid.AutoFitColumns();
}

// Called with new logos by the product list and with none by its own reply handler, which is how
// logos queued during a run get their turn. The chain ends when nothing is pending.
void ReTIKO::CacheLogos(std::vector<FundLogoDownload> logos)
{
    // Logos already waiting are not queued twice: A and B waiting with B and C arriving gives A,
    // B, C.
    for (FundLogoDownload& logo : logos)
        if (std::find(m_pendingLogos.begin(), m_pendingLogos.end(), logo) == m_pendingLogos.end())
            m_pendingLogos.push_back(std::move(logo));
    // One run at a time: what a later list names waits for the run that is
    // out, and files that run fetched are then found and not fetched again.
    if (m_logoRequest.IsBusy() || m_pendingLogos.empty())
        return;
    thread_wrapper::ReTIKOLogoRequest& worker = m_logoRequest.Prepare();
    worker.m_Transfer = m_Servers.GetTransfer();
    worker.m_Logos = std::move(m_pendingLogos);
    // A moved-from vector is valid but its content is unspecified; clearing it makes sure that the
    // next list starts from an empty queue.
    m_pendingLogos.clear();
    // The status is ignored, so a failed run is not repeated by itself; a later product list has
    // to name the logo again.
    m_logoRequest.Start([this](int, const std::string&) { CacheLogos({}); });
}

void ReTIKO::OnFundTypeSelected(wxCommandEvent& event)
{
    // The entry's text is itself the filter value, so choosing the Every entry restores the value
    // set by the constructor. No rebuild is asked for here; the timer starts them.
    m_fundTypeFilter.SetFilterValue(event.GetString());
}

void ReTIKO::OnManagerSelected(wxCommandEvent& event)
{
    m_managementFilter.SetFilterValue(event.GetString());
}

void ReTIKO::OnFundNameSearch(wxCommandEvent& event)
{
    // Unlike the type and manager filters, this one is not reset by ReloadProductList, so a name
    // search stays in force across a reload.
    m_fundNameFilter.SetFilterValue(event.GetString());
}

void ReTIKO::ProcessPortfolio(int status, const std::string& body)
{
    // The grid rebuilds again before any message waits for its OK.
    const ProductReply reply = FundAccountData::ReadPortfolio(status, body, *m_portfolioTable);
    Refilled(*m_ReTIKOPortfolioGrid);
    ShowReply(reply);
}

void ReTIKO::ProcessOrderList(int status, const std::string& body)
{
    // The table is filled while its grid is still paused, and Refilled lifts that pause
    // afterwards.
    const ProductReply reply = FundAccountData::ReadOrderList(status, body, *m_orderListTable);
    Refilled(*m_ReTIKOOrderListGrid);
    ShowReply(reply);
}

void ReTIKO::ProcessHistory(int status, const std::string& body)
{
    const ProductReply reply = FundAccountData::ReadHistory(status, body, *m_historyTable);
    Refilled(*m_ReTIKOHistoryGrid);
    ShowReply(reply);
}

void ReTIKO::ProcessBankSaldo(int status, const std::string& body)
{
    // RequestBankSaldo paused no grid, so there is none to resume; the same goes for
    // ProcessBankRedeem.
    ShowReply(FundAccountData::ReadBankSaldo(status, body, m_bankSaldoTable));
}

void ReTIKO::ProcessBankRedeem(int status, const std::string& body)
{
    ShowReply(FundAccountData::ReadRedeemAccounts(status, body, m_redeemAccountTable));
}

void ReTIKO::ShowReply(const ProductReply& reply)
{
    // No message means nothing to tell, whatever the outcome was.
    if (reply.message.empty())
        return;
    // A failed transfer or status is an error; a reply that does not parse
    // shows as the service's own plain message.
    const long icon = reply.outcome == ProductReply::Outcome::Failed ? wxICON_ERROR : 0;
    ModalPrompt::ShowMessage(wxString::FromUTF8(reply.message), wxString::FromUTF8(reply.caption),
                             wxOK | wxCENTRE | icon, nullptr);
}

// Ends the pause set when the list was requested. The handlers call it before they look at the
// outcome, so a failed reply does not leave its grid paused.
void ReTIKO::Refilled(UltimateGrid& grid)
{
    grid.GetGrid()->ResumeRefresh();
    Refresh();
}

void ReTIKO::OnRefreshTimer()
{
    // Stopped first and started again last, so the 500 ms count from the end of the work and ticks
    // do not pile up behind a slow one. FitShownProducts must run before RefreshGrids, because it
    // has to see the grid before this tick's rebuild begins.
    m_refreshTimer.Stop();
    FitShownProducts();
    RefreshGrids();
    m_refreshTimer.Start(kReTIKORefreshMilliseconds);
}

bool ReTIKO::RefreshGrids()
{
    for (UltimateGrid* host :
         {m_ReTIKOListGrid, m_ReTIKOPortfolioGrid, m_ReTIKOOrderListGrid, m_ReTIKOHistoryGrid})
    {
        CustomGrid& grid = *host->GetGrid();
        // A grid still rebuilding is passed over and gets its turn at a later tick, so a rebuild
        // longer than the interval is not started twice.
        if (!grid.IsRefreshBusy())
            grid.StartRefresh();
        host->UpdateScrollBars();
        Refresh(true);
        host->UpdateScrollBars();
    }
    return true;
}

// Queued with CallAfter by ProcessProductList, so it runs from the event loop once the reply
// handler has returned.
void ReTIKO::AutoFitProductGrid()
{
    if (m_ReTIKOListGrid != nullptr)
        m_ReTIKOListGrid->GetGrid()->AutoFitColumns();
}
