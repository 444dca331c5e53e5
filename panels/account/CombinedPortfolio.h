#pragma once

#include <locale>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <wx/gdicmn.h>

#include "panels/account/CombinedPortfolioUI.h"
#include "ui/AccountPinGate.h"
#include "ui/CallbackTimer.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class AccountData;
class Accounts;
class BalanceGridTableDT;
class CustomGrid;
class DataTable;
class ListFailureLine;
class PortfolioGridTableDT;
class Servers;
class Session;
class TIKOProAccountCombo;
class wxGridSizeEvent;
class wxSplitterWindow;

/// "Combined Portf" (window type 30): the holdings and balances of every
/// trading account of the customer side by side. The upper grid has a row
/// per stock and six columns per account, then the totals over all
/// accounts; the lower one the balance items per account, then "Total".
/// The band above the grids names each group's account over its columns.
///
/// A run is for one account: its PIN gate (AccountPinGate, the default
/// policy); when a PIN was typed for it, its balance and holdings
/// ("viewPortfolioBalance", "viewPortfolio"); the daily-consolidation check;
/// then its full portfolio ("viewPortfolioAI1"). Each fetch reads into
/// tables of its own (the engine's get the same rows for the other windows)
/// and, when it succeeded, is merged into the account's columns
/// (MergeCombinedStocks, MergeCombinedBalance); a failed one changes
/// nothing but the failure line (ListFailureLine) above the grids, which
/// says why, and that the account's columns are of an earlier fetch when it
/// has any. Account k is row k of the engine's account table, taken when
/// the fetch starts. The tables keep their rows for the panel's lifetime.
///
/// The concerns outlive the panel. GUI thread only.
class CombinedPortfolio : public CombinedPortfolioUI
{
public:
    static constexpr int Type = 30;

    /// One group's caption over its columns, in the panel's coordinates.
    struct HeaderGroup
    {
        std::string caption;
        wxRect rect;
    };

    CombinedPortfolio(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                      AccountData& accountData, const std::locale& numbers, wxWindowID id = wxID_ANY,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~CombinedPortfolio() override;

    void ApplyTheme(const std::string& skin) override;
    /// The account shown.
    wxString GetParam() const override;
    /// A run for `param`, or for the current account when the account table
    /// lacks it. Always true.
    bool SetParam(const wxString& param) override;

    /// A run for `account` through the PIN gate.
    void SelectAccount(const wxString& account);
    /// Each starts one fetch of `account` into its index's columns.
    void RequestBalance(const std::string& account);
    void RequestPortfolio(const std::string& account);
    void RequestPortfolioAI1(const std::string& account);

    const std::string& GetAccount() const { return m_Account; }
    /// The consolidation check or a fetch is out.
    bool IsFetching() const;
    DataTable& GetStockTable() { return *m_StockTable; }
    DataTable& GetBalanceTable() { return *m_BalanceTable; }
    /// The groups the band shows: each account's id, then "Total", over the
    /// group's six columns as the grid shows them now (widths, scrolling).
    std::vector<HeaderGroup> GetHeaderGroups() const;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxSplitterWindow* m_Splitter = nullptr;
    CustomGrid* m_PortfolioGrid = nullptr;
    /// Owned by its grid.
    PortfolioGridTableDT* m_PortfolioGridTable = nullptr;
    CustomGrid* m_BalanceGrid = nullptr;
    /// Owned by its grid.
    BalanceGridTableDT* m_BalanceGridTable = nullptr;

private:
    void OnPaint(wxPaintEvent& event) override;
    void OnRefreshClick(wxCommandEvent& event) override;
    void OnColumnResized(wxGridSizeEvent& event);
    /// Every 100 ms the band, every tenth tick both grids' rebuild.
    void OnRepaintTick();

    /// `account` when the account table has it, else the current account.
    std::string KnownOrCurrent(const std::string& account) const;
    /// The account's row in the account table, -1 when absent.
    int AccountIndex(const std::string& account) const;
    int AccountCount() const;
    void ShowAccount(const std::string& account);
    void CheckConsolidation(const std::string& account);
    void OnConsolidationChecked();
    /// A fetch of `account` failed with `failure` (FetchFailure's words, "" unreadable).
    void ShowFailure(const std::string& account, const std::string& failure);
    wxRect HeaderBand() const;

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    AccountData& m_AccountData;

    std::shared_ptr<DataTable> m_StockTable;
    std::shared_ptr<DataTable> m_BalanceTable;
    std::string m_Account;
    int m_RepaintCount = 9;
    ListFailureLine* m_Failure = nullptr;
    /// The accounts whose full portfolio came at least once: their columns hold values.
    std::set<std::string> m_Fetched;

    AccountPinGate m_Gate;
    PolledRequest<StepSequence> m_Consolidation{200};
    PolledRequest<StepSequence> m_BalanceFetch{100};
    PolledRequest<StepSequence> m_PortfolioFetch{100};
    PolledRequest<StepSequence> m_PortfolioAI1Fetch{100};
    CallbackTimer m_RepaintTimer{[this]
                                 {
                                     OnRepaintTick();
                                 }};
};
