/*
 * Runs the portfolio window: for a chosen account it passes the PIN gate, checks for daily
 * consolidation and then fetches holdings, cash movements and fund lists side by side. Control
 * goes from Choose through SelectAccount, the gate and CheckConsolidation to
 * OnConsolidationChecked, which sends the requests; ShowPortfolio, the cash-flow callback and
 * OnFundReply take the replies. Workers fill tables of their own, and shown tables change under
 * Refill. Each list's failure line knows whose rows it stands over, which decides whether old rows
 * may stay. The filter bar and the fund page are built late, on demand.
 */
#include "panels/account/PortFolio.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "panels/account/AccountGrid.h"
#include "panels/account/CashDetail.h"
#include "panels/account/FundDetail.h"
#include "panels/account/FundHistory.h"
#include "panels/account/PortF.h"
#include "panels/account/PortFGrid.h"
#include "panels/account/PortFolioGridTableDT.h"
#include "panels/account/PortfolioPageLook.h"
#include "panels/account/ReceivablePayablePanel.h"
#include "panels/account/RewardsPanel.h"
#include "panels/account/core/PortfolioFetch.h"
#include "panels/account/core/PortfolioFills.h"
#include "panels/account/core/PortfolioState.h"
#include "panels/account/core/PortfolioWorkbook.h"
#include "tables/DataTable.h"
#include "transport/FetchFailure.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridExcelExport.h"
#include "ui/ListFailureLine.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int kAccountPopupHeight = 60;
constexpr int kSecondMs = 1000;
constexpr const char* kConsolidating = "System currently on Daily Consolidation. Please try again later.";

// Carries one cash-flow fetch from the worker's step to the callback. The worker writes here and
// not into the table the grid shows.
struct FetchedCashFlow
{
    FetchedCashFlow() { TableSchemas::DeclareCashFlow(cashFlow); }

    DataTable cashFlow;
    // Starts as a failure, so a step that ends before setting it is not taken for a good reply;
    // success is a value above zero.
    int result = -1;
    /// Why the result is -1 (FetchFailure's words).
    std::string failure;
};

/// Pauses `grid` while `fill` rewrites the table it shows, then has it rebuilt.
template <class Fill>
void Refill(CustomGrid& grid, Fill&& fill)
{
    grid.PauseRefresh();
    fill();
    grid.ResumeRefresh();
    grid.StartRefresh();
}
} // namespace

PortFolio::PortFolio(wxWindow* parent, const Servers& servers, const Session& session,
                     ReferenceData& reference, Accounts& accounts, AccountData& accountData,
                     const std::locale& numbers, Today today, wxWindowID /*id*/, const wxPoint& pos,
                     const wxSize& size)
    : PortFolioUI(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL), m_Servers(servers), m_Session(session),
      m_Reference(reference), m_Accounts(accounts), m_AccountData(accountData), m_Numbers(numbers),
      m_Today(std::move(today)), m_HoldingsTable(std::make_shared<DataTable>()),
      m_CashDetailTable(std::make_shared<DataTable>()),
      m_Gate(
          this, servers, session, accounts, AccountPinPolicy::Portfolio(),
          [this](const std::string& account) { ShowAccount(account); },
          [this](const std::string& account, bool) { CheckConsolidation(account); }, [this] { EndRun(); })
{
    WindowType = Type;
    m_AccountCombo->SetPopupMaxHeight(kAccountPopupHeight);
    m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    m_Gate.FollowPicker(*m_AccountCombo, [this](const std::string& account) { Choose(account); });
    // Right below the picker, over the header it empties.
    m_Failure = ListFailureLine::Insert(*this, *GetSizer(), 1);
    Layout();
    Bind(wxEVT_BUTTON, &PortFolio::OnRefreshClick, this, RefreshId);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &PortFolio::OnExportXLS, this);

    m_PortF = new PortF(m_Notebook, numbers);
    m_Notebook->AddPage(m_PortF, wxGetTranslation("Portfolio"), true);
    m_ReceivablePayable = new ReceivablePayablePanel(m_Notebook);
    m_Notebook->AddPage(m_ReceivablePayable, wxGetTranslation("Receivable / Payable"), false);
    m_ReceivablePayable->m_T1Value->SetForegroundColour(PortfolioPageLook::Colour(kHeaderZero));
    m_ReceivablePayable->m_T2Value->SetForegroundColour(PortfolioPageLook::Colour(kHeaderZero));
    m_CashDetail = new CashDetail(m_Notebook, numbers);
    m_Notebook->AddPage(m_CashDetail, wxGetTranslation("Cash Detail"), false);
    // An empty panel holds the tab's place until BuildFundPage puts the real page into it.
    m_FundHolder = new wxPanel(m_Notebook);
    m_FundHolder->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_Notebook->AddPage(m_FundHolder, wxGetTranslation("Fund Activity"), false);
    m_Notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &PortFolio::OnPageChanging, this);
    m_Rewards = new RewardsPanel(m_Notebook);
    m_Notebook->AddPage(m_Rewards, wxGetTranslation("Rewards"), false);

    // The order has to match the values given to ShowHeader, which pairs the two by index. The
    // name must stay first, because ApplyTheme treats index 0 apart from the numbers.
    m_HeaderTexts = {m_NameText,       m_TradingLimitText,    m_RatioText,      m_PrevBalanceText,
                     m_EndBalanceText, m_NettTransactionText, m_StockValueText, m_EquityText};
    ShowHeader(InitialPortfolioHeader(m_Numbers));
    SetDoubleBuffered(true);

    // The table gets its columns before the view is bound to it, and the same order holds for the
    // cash table below.
    DeclareHoldingsTable(*m_HoldingsTable);
    m_PortF->m_GridTable->GetRowView().SetDataTable(m_HoldingsTable);
    m_PortF->m_Grid->GetGrid()->StartRefresh();
    DeclareCashDetailTable(*m_CashDetailTable);
    m_CashDetail->m_GridTable->GetRowView().SetDataTable(m_CashDetailTable);
    m_CashDetail->m_Grid->GetGrid()->StartRefresh();
    // The fund tables exist from the start, whether or not their page does; BuildFundPage binds
    // them when it comes to be built.
    for (auto& table : m_FundTables)
    {
        table = std::make_shared<DataTable>();
        DeclareFundHistoryTable(*table);
    }
    m_GridRefreshTimer.Start(kSecondMs);
}

bool PortFolio::BuildNextPart()
{
    // Builds at most one part per call, the bar before the fund page, so a caller can spread the
    // work out. On a fresh panel the calls return true, true and then false; a part already built
    // on demand is passed over.
    if (m_BoardPanel == nullptr)
        BuildFilterBar();
    else if (m_FundDetail == nullptr)
        BuildFundPage();
    else
        return false;
    return true;
}

BoardPanel& PortFolio::GetFilterBar()
{
    if (m_BoardPanel == nullptr)
        BuildFilterBar();
    return *m_BoardPanel;
}

FundDetail& PortFolio::GetFundPage()
{
    if (m_FundDetail == nullptr)
        BuildFundPage();
    return *m_FundDetail;
}

void PortFolio::BuildFilterBar()
{
    m_BoardPanel = new BoardPanel(this, m_Reference, m_Accounts, BoardPanelParts::None());
    m_PickerRow->Add(m_BoardPanel, 1, wxEXPAND | wxALL, 0);
    // Where it stood when it came with the picker: right after "Refresh".
    m_BoardPanel->MoveAfterInTabOrder(m_RefreshButton);
    m_BoardPanel->KeepOnlyExport();
    // ApplyTheme can only reach parts that exist, so it remembers the skin and a part built later
    // catches up here.
    if (m_Skin)
        m_BoardPanel->ApplyTheme(*m_Skin);
    Layout();
}

void PortFolio::BuildFundPage()
{
    // The flag is up only while the page is being constructed. The old value is put back rather
    // than false, so that an enclosing build would keep its mark.
    const bool wasBuilding = std::exchange(m_BuildingFundPage, true);
    m_FundDetail = new FundDetail(m_FundHolder, m_Numbers, m_Today());
    m_BuildingFundPage = wasBuilding;
    m_FundHolder->GetSizer()->Add(m_FundDetail, 1, wxEXPAND | wxALL, 0);
    for (const FundKind kind : kFundKinds)
    {
        // GetFundPage does not start another build here, because m_FundDetail was set above. The
        // loop must stay below that assignment.
        FundHistory& list = GetFundPage().GetList(kind);
        list.m_YearCombo->Bind(wxEVT_COMBOBOX, &PortFolio::OnFundYearSelected, this);
        list.m_GridTable->GetRowView().SetDataTable(m_FundTables[Index(kind)]);
        list.RefreshGrid();
    }
    if (m_Skin)
        m_FundDetail->ApplyTheme(*m_Skin);
    // A font set before the page existed reached only the other grids; it was kept for this
    // moment.
    if (m_GridFont)
        ApplyGridFont(m_FundDetail, *m_GridFont);
    m_FundHolder->Layout();
}

void PortFolio::OnPageChanging(wxAuiNotebookEvent& event)
{
    event.Skip();
    // The inner notebook's events of the page climb here too.
    if (event.GetEventObject() != m_Notebook || event.GetSelection() < 0)
        return;
    // The page's own notebook, filled, tells the notebook it holds the
    // focus, which would select the page: the tab the customer chose stays.
    if (m_BuildingFundPage)
    {
        // The veto also prevents a second build: m_FundDetail is still null while the page is
        // being constructed, so going on to GetFundPage would construct another.
        event.Veto();
        return;
    }
    // The first visit to the tab builds the page, before the notebook changes to it.
    if (m_Notebook->GetPage(static_cast<size_t>(event.GetSelection())) == m_FundHolder)
        GetFundPage();
}

void PortFolio::SetGridFont(const wxFont& font)
{
    m_GridFont = font;
    PortFolioUI::SetGridFont(font);
}

PortFolio::~PortFolio()
{
    m_GridRefreshTimer.Stop();
    m_EnableTimer.Stop();
    // The notebook and the year pickers are child windows that outlive this body, so their
    // handlers into this object are taken off now.
    m_Notebook->Unbind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, &PortFolio::OnPageChanging, this);
    for (const FundKind kind : kFundKinds)
    {
        // Tests the pointer instead of calling GetFundPage, which would build the page just to
        // tear it down.
        if (m_FundDetail != nullptr)
            m_FundDetail->GetList(kind).m_YearCombo->Unbind(wxEVT_COMBOBOX, &PortFolio::OnFundYearSelected,
                                                            this);
        m_FundRequests[Index(kind)].Cancel();
    }
    // The callbacks of these fetches hold `this`, so none may be left running when the members go.
    m_Consolidation.Cancel();
    m_PortfolioFetch.Cancel();
    m_CashFlowFetch.Cancel();
}

bool PortFolio::IsFetching() const
{
    // The fund lists are left out on purpose of this test: SelectAccount uses it to see whether a
    // run is still going, and a slow fund list does not keep the run open.
    return m_Consolidation.IsBusy() || m_PortfolioFetch.IsBusy() || m_CashFlowFetch.IsBusy();
}

bool PortFolio::IsFetchingFunds() const
{
    for (const auto& request : m_FundRequests)
    {
        if (request.IsBusy())
            return true;
    }
    return false;
}

void PortFolio::ApplyTheme(const std::string& skin)
{
    m_Skin = skin;
    if (m_BoardPanel != nullptr)
        m_BoardPanel->ApplyTheme(skin);
    m_Notebook->ApplySkinTabArt(skin);
    const PortfolioLook look = PortfolioLookOf(skin);
    const wxColour background = PortfolioPageLook::Colour(look.background);
    const wxColour foreground = PortfolioPageLook::Colour(look.foreground);
    SetBackgroundColour(background);
    SetForegroundColour(foreground);
    for (wxStaticText* caption :
         {m_AccountLabel, m_NameLabel, m_NameText, m_TradingLimitLabel, m_RatioLabel, m_PrevBalanceLabel,
          m_NettTransactionLabel, m_EndBalanceLabel, m_StockValueLabel, m_EquityLabel})
    {
        caption->SetBackgroundColour(background);
        caption->SetForegroundColour(foreground);
    }
    // The numbers keep their sign colours in the dark skins; in the light
    // one they turn grey until the next fill.
    for (std::size_t i = 1; i < m_HeaderTexts.size(); ++i)
    {
        // The loop starts at 1 because index 0 is the name, which was coloured with the captions
        // above.
        m_HeaderTexts[i]->SetBackgroundColour(background);
        if (!look.tradeDayYellow)
            m_HeaderTexts[i]->SetForegroundColour(foreground);
    }
    m_RefreshButton->SetForegroundColour(wxColour(240, 240, 240));
    m_RefreshButton->SetBackgroundColour(wxColour(0, 0, 0));
    m_RefreshButton->FaceColour = wxColour(0, 0, 0);
    m_RefreshButton->TextColour = wxColour(240, 240, 240);
    m_RefreshButton->FocusFaceColour = wxColour(40, 40, 40);
    m_PortF->ApplyTheme(skin);
    m_ReceivablePayable->ApplyTheme(skin);
    m_CashDetail->ApplyTheme(skin);
    if (m_FundDetail != nullptr)
        m_FundDetail->ApplyTheme(skin);
    m_Rewards->ApplyTheme(skin);
    Refresh();
}

wxString PortFolio::GetParam() const
{
    PortfolioState state;
    // This is the account last asked for or restored, not the picker's text, which may have been
    // changed since.
    state.account = m_Account;
    state.portfolioSettings = Utf8(m_PortF->m_Grid->GetGrid()->SaveSettings());
    state.cashSettings = Utf8(m_CashDetail->m_Grid->GetGrid()->SaveSettings());
    return wxString::FromUTF8(WritePortfolioState(state, true));
}

bool PortFolio::SetParam(const wxString& param)
{
    const PortfolioState state = ReadPortfolioState(Utf8(param));
    if (!state.portfolioSettings.empty())
        m_PortF->m_Grid->GetGrid()->LoadSettings(wxString::FromUTF8(state.portfolioSettings));
    if (!state.cashSettings.empty())
        m_CashDetail->m_Grid->GetGrid()->LoadSettings(wxString::FromUTF8(state.cashSettings));
    bool known = false;
    {
        const DataTable& accounts = m_Accounts.GetAccountTable();
        // The lock covers the lookup alone and ends with the block, before SelectAccount, which
        // may go on to a PIN prompt.
        DataTable::ScopedLock lock(accounts);
        known = !state.account.empty() && accounts.FindRow(state.account) != nullptr;
    }
    // A saved account that is empty or not in the account table gives way to the current one.
    m_Account = known ? state.account : m_Accounts.GetCurrentAccount();
    SelectAccount(wxString::FromUTF8(m_Account));
    return true;
}

void PortFolio::OnRefreshClick(wxCommandEvent& /*event*/)
{
    Choose(PickedAccount());
}

void PortFolio::Choose(const std::string& account)
{
    if (account.empty())
        return;
    // Refresh stays off until EndRun, so every way a run can finish has to reach EndRun. An empty
    // account returns before this and leaves the button as it is.
    m_RefreshButton->Disable();
    SelectAccount(wxString::FromUTF8(account));
}

void PortFolio::SelectAccount(const wxString& account)
{
    // When this returns, a PIN check or a fetch may be under way, and then its callback ends the
    // run. If neither is, nothing else would, hence the test that follows.
    m_Gate.SelectAccount(Utf8(account));
    // A prompt cancelled with no account to check again ends the run here.
    if (!m_Gate.IsChecking() && !IsFetching())
        EndRun();
}

void PortFolio::ShowAccount(const std::string& account)
{
    m_AccountCombo->SetText(wxString::FromUTF8(account));
}

std::string PortFolio::PickedAccount() const
{
    return Utf8(m_AccountCombo->GetValue());
}

void PortFolio::EndRun()
{
    // The run's end starts a one-second, one-shot delay; the button is not enabled here directly.
    m_EnableTimer.StartOnce(kSecondMs);
}

void PortFolio::EnableRefresh()
{
    m_RefreshButton->Enable();
}

void PortFolio::CheckConsolidation(const std::string& account)
{
    // The answer comes back through m_Accounts, not through the callback's arguments:
    // OnConsolidationChecked reads it with GetIsConsolidated.
    m_Consolidation.Prepare().SetSteps(
        {PortfolioFetch::Consolidation(m_Servers, m_Session, m_Accounts, account)});
    m_Consolidation.Start([this](int, const std::string&) { OnConsolidationChecked(); });
}

void PortFolio::OnConsolidationChecked()
{
    // Any value but zero stops the run before data is asked for, so the pages keep what they
    // showed.
    if (m_Accounts.GetIsConsolidated() != 0)
    {
        ModalPrompt::ShowMessage(kConsolidating, "ServerMessage", wxOK | wxCENTRE, this);
        EndRun();
        return;
    }
    // The picker may show another account than the one checked: a cancelled
    // prompt re-checks the account from before.
    const std::string account = PickedAccount();
    // Since this may not be the account the gate has just passed, its own PIN state is tested
    // again; anything but 1 ends the run without a request.
    if (account.empty() || m_Accounts.GetPinValid(account) != 1)
    {
        EndRun();
        return;
    }
    RequestPortfolio(account);
    RequestCashFlow(account);
    // The year comes from the picker of the selected fund list, so this builds the fund page if it
    // was never opened. The lists go out only when Pick says this account and year call for it.
    if (m_FundRound.Pick(account, Utf8(GetFundPage().GetSelectedList().m_YearCombo->GetValue())))
        SendFundLists();
    // What the pages show is the account the other windows act on, and the
    // one the saved state names.
    m_Accounts.SetCurrentAccount(account);
    m_Account = account;
}

void PortFolio::RequestPortfolio(const std::string& account)
{
    if (account.empty())
        return;
    m_Account = account;
    // Rows of the same account stay on view while they are fetched again. Those of another account
    // go at once, so that they are never seen under the new one.
    if (account != m_Failure->GetRowsAccount())
        EmptyPortfolio();
    m_Failure->Fetching();
    // Both steps and the callback share this object: the first step fills it, the second makes the
    // holdings rows from it, and the shown table is not touched until ShowPortfolio.
    auto fetched = std::make_shared<FetchedPortfolio>();
    // The reply is read and the page's rows are made on the worker: 2,000
    // holdings and their notations are no work for the window's thread.
    m_PortfolioFetch.Prepare().SetSteps(
        {PortfolioFetch::FullPortfolio(m_Servers, m_Session, m_AccountData, fetched, account),
         PortfolioFetch::Holdings(fetched, NotationLettersOf(m_Reference))});
    m_PortfolioFetch.Start([this, fetched, account](int, const std::string&)
                           { ShowPortfolio(account, fetched); });
}

void PortFolio::ShowPortfolio(const std::string& account, const std::shared_ptr<FetchedPortfolio>& fetched)
{
    // The second test covers a reply that came but from which no holdings table was made.
    if (fetched->result <= 0 || !fetched->holdings)
    {
        // Balances of an earlier fetch, even of this account, would
        // read as today's: the header empties and the line says why.
        EmptyPortfolio();
        m_Failure->Failed(account, fetched->failure.empty() ? FetchFailure::Unreadable() : fetched->failure);
        EndRun();
        return;
    }
    m_Account = account;
    // The finished table is swapped in, not copied row by row. m_HoldingsTable has to move along
    // with the view's table, because EmptyPortfolio clears whatever m_HoldingsTable points to and
    // expects that to be the one on screen.
    RefillHoldings(
        [&]
        {
            m_HoldingsTable = fetched->holdings;
            m_PortF->m_GridTable->GetRowView().SetDataTable(m_HoldingsTable);
        });
    const auto header = ReadPortfolioHeader(fetched->tradingLimit, m_Numbers);
    ShowHeader(header ? *header : EmptyPortfolioHeader());
    m_ReceivablePayable->UpdateValues(ReadSettlementDays(fetched->receivablePayable, m_Numbers));
    // The fetch's own tables stay while the panel shows them.
    m_ShownTradingLimit = std::shared_ptr<const DataTable>(fetched, &fetched->tradingLimit);
    // Each pointer leads to one table but shares ownership of the whole fetch, so the tables
    // outlive the callback that brought them. ExportXLS reads them later.
    m_ShownReceivablePayable = std::shared_ptr<const DataTable>(fetched, &fetched->receivablePayable);
    m_Failure->Fetched(account);
    EndRun();
}

void PortFolio::RequestCashFlow(const std::string& account)
{
    if (account.empty())
        return;
    // As with the holdings, only rows of another account are cleared ahead of the reply. This
    // fetch does not end the run; the portfolio fetch sent beside it does.
    if (ListFailureLine& line = *m_CashDetail->m_Failure; account != line.GetRowsAccount())
    {
        Refill(*m_CashDetail->m_Grid->GetGrid(), [this] { m_CashDetailTable->Clear(); });
        line.Emptied();
    }
    m_CashDetail->m_Failure->Fetching();
    auto fetched = std::make_shared<FetchedCashFlow>();
    m_CashFlowFetch.Prepare().SetSteps(
        {{"viewCashFlow", [&servers = m_Servers, &session = m_Session, &data = m_AccountData, fetched,
                           account](const std::atomic<bool>& stop)
          {
              fetched->result =
                  CashFlowRequests::ViewCashFlow(servers, session, fetched->cashFlow, account, &stop,
                                                 &data.GetCashFlowTable(), &fetched->failure);
          }}});
    m_CashFlowFetch.Start(
        [this, fetched, account](int, const std::string&)
        {
            ListFailureLine& failure = *m_CashDetail->m_Failure;
            const bool good = fetched->result > 0;
            // Earlier rows of this account stay only under a line that says so.
            const bool keep =
                !good && failure.Failed(account, fetched->failure.empty() ? FetchFailure::Unreadable()
                                                                          : fetched->failure);
            if (good)
                failure.Fetched(account);
            // Three outcomes: a good reply replaces the rows, a failure over this account's
            // earlier rows leaves them alone, and any other failure clears the table.
            if (good || !keep)
                Refill(*m_CashDetail->m_Grid->GetGrid(),
                       [&]
                       {
                           if (good)
                               FillCashDetail(*m_CashDetailTable, ReadCashMovements(fetched->cashFlow));
                           else
                               m_CashDetailTable->Clear();
                       });
            m_CashDetail->RefreshGrid();
        });
}

void PortFolio::OnFundYearSelected(wxCommandEvent& event)
{
    const std::string year = Utf8(event.GetString());
    if (!m_FundRound.Pick(PickedAccount(), year))
        return;
    // All the lists show the same year, so every picker is moved to the chosen index. SetSelection
    // sends no event, so this does not come back into this handler.
    for (const FundKind kind : kFundKinds)
        GetFundPage().GetList(kind).m_YearCombo->SetSelection(event.GetInt());
    SendFundLists();
}

void PortFolio::SendFundLists()
{
    // Taken once, so that all the lists of a round go to the same server even if the settings
    // change meanwhile.
    const ServerSettings servers = m_Servers.Get();
    for (const FundKind kind : kFundKinds)
    {
        // A list of another year still out is cancelled by Prepare(): its
        // reply would show another year than the pickers.
        const std::optional<std::string> body = m_FundRound.Due(kind, true);
        if (!body)
            continue;
        FundHistory& list = GetFundPage().GetList(kind);
        // Pick has already stored the new account and year, so FundKey names what is about to be
        // asked. Rows under any other key, even the same account in another year, are cleared.
        if (list.m_Failure->GetRowsAccount() != FundKey())
        {
            Refill(*list.m_Grid->GetGrid(), [&] { m_FundTables[Index(kind)]->Clear(); });
            list.m_Failure->Emptied();
            list.RefreshGrid();
        }
        list.m_Failure->Fetching();
        PolledRequest<FundHistoryRequest>& request = m_FundRequests[Index(kind)];
        // The worker is given its address, cookies, transfer and body before Start sets it going.
        FundHistoryRequest& worker = request.Prepare();
        worker.m_Url = servers.SecureUrl(kFundHistoryPath);
        worker.m_Cookies = m_Session.GetCookies();
        worker.m_Transfer = m_Servers.GetTransfer();
        worker.SetBody(*body);
        request.Start([this, kind](int status, const std::string& reply)
                      { OnFundReply(kind, status, reply); });
    }
}

void PortFolio::OnFundReply(FundKind kind, int status, const std::string& reply)
{
    // A reply the round does not accept is dropped before it can touch the list.
    if (!m_FundRound.Accept(kind))
        return;
    FundHistory& list = GetFundPage().GetList(kind);
    std::string failure = FetchFailure::OfWorker(status, reply);
    // Tells a year without activity from a reply that does not read: both can give an empty list,
    // but only the first sets this to true and shows as an empty grid without a failure.
    bool read = false;
    std::vector<FundActivity> activity =
        failure.empty() ? ReadFundHistory(reply, &read) : std::vector<FundActivity>();
    if (failure.empty() && !read)
        failure = FetchFailure::Unreadable();
    // Earlier rows of this account and year stay only under a line that says so.
    if (!failure.empty() && list.m_Failure->Failed(FundKey(), failure))
    {
        list.RefreshGrid();
        return;
    }
    if (failure.empty())
        list.m_Failure->Fetched(FundKey());
    // After a failed transfer `activity` is empty, so the same fill that shows a good reply clears
    // the table.
    Refill(*list.m_Grid->GetGrid(), [&] { FillFundHistoryTable(*m_FundTables[Index(kind)], activity); });
    list.RefreshGrid();
}

std::string PortFolio::FundKey() const
{
    // The fund lists' failure lines keep this key where the other lists keep a plain account:
    // account "A1" and year "2024" give "A1 2024".
    return m_FundRound.Account() + " " + m_FundRound.Year();
}

void PortFolio::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    ExportXLS();
}

bool PortFolio::ExportXLS()
{
    // Every sheet shows a list of the page: none is written while one of
    // them says its fetch failed.
    if (ListFailureLine::RefuseExport(*this))
        return false;
    // Sheets of no account would read as an account without holdings.
    if (m_Failure->GetRowsAccount().empty())
    {
        ModalPrompt::ShowMessage(NothingShownText, "Export", wxOK | wxICON_WARNING | wxCENTRE, this);
        return false;
    }
    const wxDateTime now = m_Today();
    // wxDateTime counts months from 0, so March comes as 2 and is passed on as 3.
    const std::string name =
        PortfolioWorkbookName(now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay());
    const std::filesystem::path path = ExportPath(name);

    PortfolioWorkbookContent content;
    // The workbook is named for the account whose rows are on screen, which need not be the one in
    // the picker.
    content.account = m_Failure->GetRowsAccount();
    content.tradingLimit = m_ShownTradingLimit.get();
    content.receivablePayable = m_ShownReceivablePayable.get();
    content.portfolio = BuildGridExport(*m_PortF->m_Grid->GetGrid(), m_PortF->m_GridTable);
    content.pages.push_back(
        {"Cash Details", BuildGridExport(*m_CashDetail->m_Grid->GetGrid(), m_CashDetail->m_GridTable)});
    // The names have to follow the order of Index(kind). The array takes its size from kFundKinds,
    // so a name too many does not compile, but one too few leaves a null pointer.
    constexpr std::array<const char*, kFundKinds.size()> fundSheets{"Deposit History", "Withdrawal History",
                                                                    "Dividend History"};
    for (const FundKind kind : kFundKinds)
    {
        // Builds the fund page if it was never opened, since its grids are needed for their
        // sheets.
        FundHistory& list = GetFundPage().GetList(kind);
        content.pages.push_back(
            {fundSheets[Index(kind)], BuildGridExport(*list.m_Grid->GetGrid(), list.m_GridTable)});
    }

    std::string error;
    if (!WritePortfolioWorkbook(path.string(), content, error))
    {
        ModalPrompt::ShowMessage("Could not save to " + wxString::FromUTF8(name) + ": " +
                                     wxString::FromUTF8(error) + ".",
                                 "Error", wxOK | wxICON_ERROR | wxCENTRE, this);
        return false;
    }
    ModalPrompt::ShowMessage("Saved to " + wxString::FromUTF8(name), "Done", wxOK | wxCENTRE, this);
    return true;
}

void PortFolio::ShowHeader(const std::array<HeaderText, kPortfolioHeaderFields.size()>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        m_HeaderTexts[i]->SetLabel(wxString::FromUTF8(values[i].text));
        // A value without a colour of its own leaves the text in the colour it already has.
        if (values[i].colour != kHeaderNoColour)
            m_HeaderTexts[i]->SetForegroundColour(PortfolioPageLook::Colour(values[i].colour));
    }
    // The values change width, never their rows' height: only those rows
    // are laid out again. The whole panel's layout went down through the
    // pages' grids too, a few milliseconds of every fetch's reply.
    std::vector<wxSizer*> rows;
    // Several texts may stand in one sizer; each sizer is listed once, so no row is laid out
    // twice.
    for (wxStaticText* text : m_HeaderTexts)
        if (wxSizer* row = text->GetContainingSizer();
            row != nullptr && std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    for (wxSizer* row : rows)
        row->Layout();
    Refresh();
}

void PortFolio::EmptyPortfolio()
{
    ShowHeader(EmptyPortfolioHeader());
    m_ReceivablePayable->UpdateValues({});
    // Let go along with the header, so an export cannot pick up balances the window no longer
    // shows.
    m_ShownTradingLimit.reset();
    m_ShownReceivablePayable.reset();
    RefillHoldings([this] { m_HoldingsTable->Clear(); });
    m_Failure->Emptied();
}

void PortFolio::RefillHoldings(const std::function<void()>& fill)
{
    Refill(*m_PortF->m_Grid->GetGrid(), fill);
    // Changes to the holdings rows go through here so that the widths are fitted again; a direct
    // Refill would leave them as they were.
    m_FitPending = true;
}

void PortFolio::RepaintPortfolioGrid()
{
    CustomGrid& grid = *m_PortF->m_Grid->GetGrid();
    // Fitting measures every cell of every row: at 2,000 holdings a tenth of
    // a second. The widths change only with the rows a fill brings, so they
    // are fitted once that fill's rebuild is in, not at every repaint.
    if (m_FitPending && !grid.IsRefreshBusy())
    {
        // Right after a fill the rebuild may still be running, and then m_FitPending stays set for
        // a later call. Once the grid is idle the columns are fitted a single time and the mark is
        // cleared.
        grid.BestFitAll();
        m_FitPending = false;
    }
    // Comes after the fitting, because starting a rebuild first would make the grid busy and could
    // put the fitting off again.
    if (!grid.IsRefreshBusy())
        grid.StartRefresh();
    m_PortF->m_Grid->UpdateScrollBars();
    grid.RefreshWithOverlays();
}
