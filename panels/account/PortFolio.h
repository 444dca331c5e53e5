#pragma once

#include <array>
#include <functional>
#include <locale>
#include <memory>
#include <optional>
#include <string>

#include <wx/datetime.h>
#include <wx/font.h>

#include "panels/account/PortFolioUI.h"
#include "panels/account/core/FundActivityRound.h"
#include "panels/account/core/FundHistory.h"
#include "panels/account/core/FundHistoryRequest.h"
#include "panels/account/core/PortfolioHeader.h"
#include "ui/AccountPinGate.h"
#include "ui/CallbackTimer.h"
#include "ui/PolledRequest.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/StepSequence.h"

class AccountData;
class Accounts;
class BoardPanel;
class BoardPanelExportXLSEvent;
class CashDetail;
class DataTable;
class FundDetail;
class ListFailureLine;
class PortF;
struct FetchedPortfolio;
class ReceivablePayablePanel;
class ReferenceData;
class RewardsPanel;
class wxAuiNotebookEvent;
class wxPanel;

/// "PortFolio" (window type 20): one trading account's header (name, trading
/// limit, balances, stock value, equity) over five pages: its holdings, what
/// is due on T + 0 to T + 2, its cash movements, a year's deposits,
/// withdrawals and dividends, and the (blank) rewards.
///
/// A run: the account's PIN gate (AccountPinGate, the portfolio's policy),
/// the daily-consolidation check, then the portfolio, the cash flow and,
/// when the year or the account changed, the three fund lists, each polled
/// on its own worker. Every page shows a private table filled from the rows
/// its own request brought; the engine's tables get the same rows for the
/// other windows. The account fetched becomes the engine's current account
/// and the one the saved state names. "Refresh" stays disabled from its
/// click until a second after the run ends.
///
/// Its filter bar (the export alone) and its "Fund Activity" page are parts
/// built after it (BuildNextPart); either is built at once when first needed:
/// the page when it is selected or a reply or the export needs its lists,
/// the bar when asked for (GetFilterBar).
///
/// The header, the days, every page and the export hold only the account
/// the panel names: a fetch of another account empties them first, and a
/// failed one leaves them empty, with a failure line (ListFailureLine) in
/// the panel, or in the page whose list failed, saying why.
///
/// The concerns outlive the panel. GUI thread only.
class PortFolio : public PortFolioUI
{
public:
    /// Today, for the fund lists' year pickers.
    using Today = std::function<wxDateTime()>;

    static constexpr int Type = 20;

    PortFolio(wxWindow* parent, const Servers& servers, const Session& session, ReferenceData& reference,
              Accounts& accounts, AccountData& accountData, const std::locale& numbers,
              Today today = &ExchangeToday, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize);
    ~PortFolio() override;

    void ApplyTheme(const std::string& skin) override;
    /// "account[Portfolio grid settings][Cash Detail grid settings]".
    wxString GetParam() const override;
    /// Restores that text: non-empty settings into their grid, then a run for
    /// the account, or for the current one when the account table lacks it.
    /// Always true.
    bool SetParam(const wxString& param) override;
    /// Also to the grids of the parts built later.
    void SetGridFont(const wxFont& font) override;
    /// The filter bar, then the "Fund Activity" page.
    bool BuildNextPart() override;

    /// A run for `account` ("": the current one) through the PIN gate.
    void SelectAccount(const wxString& account);
    /// Starts the holdings and balances of `account` (nothing for "").
    void RequestPortfolio(const std::string& account);
    /// What a portfolio fetch of `account` brought, shown on the GUI thread
    /// (the fetch's callback): its holdings table, made on the worker, put
    /// in place, the header and the days; or the failure said, all emptied.
    void ShowPortfolio(const std::string& account, const std::shared_ptr<FetchedPortfolio>& fetched);
    /// Starts the cash movements of `account` (nothing for "").
    void RequestCashFlow(const std::string& account);

    /// Writes the day's workbook of everything the panel shows,
    /// "Exports/Portfolio_YYYY_MM_DD.xlsx" (today as the panel's clock
    /// tells), in one save, and says "Saved to " + the file's name, or why
    /// it failed; refused, saying why, while a list of it says its fetch
    /// failed. True when it was saved.
    bool ExportXLS();

    /// The account the header and the pages show, which GetParam saves.
    const std::string& GetAccount() const { return m_Account; }
    /// A step of a run is out: the consolidation check or a fetch.
    bool IsFetching() const;
    /// A fund list's request is out.
    bool IsFetchingFunds() const;
    /// The once-a-second repaint of the "Portfolio" grid (its timer's work):
    /// a rebuild unless one runs, the scroll bars and a repaint; the column
    /// widths are fitted only once the rows of a fill are in.
    void RepaintPortfolioGrid();

    PortF& GetPortfolioPage() const { return *m_PortF; }
    ReceivablePayablePanel& GetReceivablePayablePage() const { return *m_ReceivablePayable; }
    CashDetail& GetCashDetailPage() const { return *m_CashDetail; }
    /// Built first when it was not yet.
    FundDetail& GetFundPage();
    /// The filter bar (its export), built first when it was not yet.
    BoardPanel& GetFilterBar();
    RewardsPanel& GetRewardsPage() const { return *m_Rewards; }
    DataTable& GetHoldingsTable() { return *m_HoldingsTable; }
    DataTable& GetCashDetailTable() { return *m_CashDetailTable; }
    DataTable& GetFundTable(FundKind kind) { return *m_FundTables[Index(kind)]; }

private:
    static std::size_t Index(FundKind kind) { return static_cast<std::size_t>(kind); }

    void OnRefreshClick(wxCommandEvent& event);
    /// Refresh or a pick in the picker: fetches `account` behind the gate.
    void Choose(const std::string& account);
    void OnFundYearSelected(wxCommandEvent& event);
    /// The "Fund Activity" tab chosen: its page is built before it shows.
    void OnPageChanging(wxAuiNotebookEvent& event);
    void BuildFilterBar();
    void BuildFundPage();
    void OnExportXLS(BoardPanelExportXLSEvent& event);

    /// The picker shows `account`.
    void ShowAccount(const std::string& account);
    /// The account picked, "" for none.
    std::string PickedAccount() const;
    /// The gate's action: the daily-consolidation check, then the fetches.
    void CheckConsolidation(const std::string& account);
    void OnConsolidationChecked();
    /// Sends the fund lists the round wants, cancelling any of another year still out.
    void SendFundLists();
    void OnFundReply(FundKind kind, int status, const std::string& reply);
    /// "Refresh" comes back a second after a run ends.
    void EndRun();
    void EnableRefresh();
    void ShowHeader(const std::array<HeaderText, kPortfolioHeaderFields.size()>& values);
    /// The header, the days and the holdings show nothing, and the export
    /// writes no balances: nothing of a fetch stays under another id.
    void EmptyPortfolio();
    /// The key of a fund list's rows: the account and the year they are of.
    std::string FundKey() const;
    /// Rewrites the holdings with `fill`; their widths are fitted at the next repaint.
    void RefillHoldings(const std::function<void()>& fill);

    const Servers& m_Servers;
    const Session& m_Session;
    ReferenceData& m_Reference;
    Accounts& m_Accounts;
    AccountData& m_AccountData;
    const std::locale& m_Numbers;
    Today m_Today;

    PortF* m_PortF = nullptr;
    ReceivablePayablePanel* m_ReceivablePayable = nullptr;
    CashDetail* m_CashDetail = nullptr;
    /// The "Fund Activity" tab's page, which holds m_FundDetail once built.
    wxPanel* m_FundHolder = nullptr;
    /// Null until built.
    FundDetail* m_FundDetail = nullptr;
    bool m_BuildingFundPage = false;
    RewardsPanel* m_Rewards = nullptr;
    /// Why the last portfolio fetch brought nothing (below the picker).
    ListFailureLine* m_Failure = nullptr;
    /// The header's value texts, in kPortfolioHeaderFields order.
    std::array<wxStaticText*, kPortfolioHeaderFields.size()> m_HeaderTexts{};

    std::shared_ptr<DataTable> m_HoldingsTable;
    std::shared_ptr<DataTable> m_CashDetailTable;
    std::array<std::shared_ptr<DataTable>, kFundKinds.size()> m_FundTables;
    /// The trading-limit and receivable/payable rows the header and the
    /// "Receivable / Payable" page show (those of the last fetch that
    /// brought them), for the export; null before the first.
    std::shared_ptr<const DataTable> m_ShownTradingLimit;
    std::shared_ptr<const DataTable> m_ShownReceivablePayable;

    /// The look and the grid font last given, for the parts built later.
    std::optional<std::string> m_Skin;
    std::optional<wxFont> m_GridFont;

    std::string m_Account;
    /// A fill changed the holdings: the next repaint after its rebuild fits the widths.
    bool m_FitPending = false;
    FundActivityRound m_FundRound;
    AccountPinGate m_Gate;
    PolledRequest<StepSequence> m_Consolidation{200};
    PolledRequest<StepSequence> m_PortfolioFetch{200};
    PolledRequest<StepSequence> m_CashFlowFetch{200};
    std::array<PolledRequest<FundHistoryRequest>, kFundKinds.size()> m_FundRequests;
    CallbackTimer m_EnableTimer{[this]
                                {
                                    EnableRefresh();
                                }};
    CallbackTimer m_GridRefreshTimer{[this]
                                     {
                                         RepaintPortfolioGrid();
                                     }};
};
