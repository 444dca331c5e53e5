#pragma once

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include <wx/string.h>

#include "products/core/ProductReply.h"
#include "products/funds/ReTIKOUI.h"
#include "products/funds/core/FundFilters.h"
#include "products/funds/core/ReTIKOLogoRequest.h"
#include "products/funds/core/retiko_threads.h"
#include "tables/DataTable.h"
#include "ui/AccountPinGate.h"
#include "ui/CallbackTimer.h"
#include "ui/PolledRequest.h"

class Accounts;
class CustomGrid;
class CustomGridTableDT;
class RequestJoiner;
class Servers;
class Session;

/// The dockable mutual-fund panel "Reksadana" (window type 42): for one
/// trading account, the funds on offer ("Product List"), the customer's
/// holdings ("Portfolio"), fund orders ("Order List") and past orders
/// ("History").
///
/// The account changes only through the account PIN gate: "Refresh" and
/// SetParam select the picker's account, and once that account's PIN is
/// verified the panel takes it, asks the fund service whether the customer
/// has a fund investor account (checkIFUA) and reloads the product list.
/// Another account first drops what is still out for the former one and
/// empties its lists, so nothing of one account is shown for another. The
/// checkIFUA answer leads on: "NOT_EXIST" to the user agreement and, on
/// consent, to the risk-profile questions; "EXISTS" to the bank accounts,
/// redemption accounts, orders, holdings and history, started in that
/// order; "PENDING" to the message "IFUA sedang dalam proses"; anything
/// else, a failure included, to nothing.
///
/// Each starter acts only while its request is idle: it empties its table
/// while the table's grid rebuilds nothing, and starts the request. From
/// the first product-list reply on, the four grids are rebuilt every 500 ms.
/// The concerns outlive the panel. GUI thread only.
class ReTIKO : public ReTIKOUI
{
public:
    ReTIKO(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
           RequestJoiner& joiner, const std::locale& numbers);
    ~ReTIKO() override;

    /// The panel's account.
    wxString GetParam() const override;
    /// A non-empty text goes into the picker and is selected; always true.
    bool SetParam(const wxString& param) override;
    /// The skin's tab art on the notebook, then the skin on the four grids.
    void ApplyTheme(const std::string& skin) override;

    /// Takes `account` once its PIN is verified; "" does nothing.
    void SelectAccount(const std::string& account);
    /// Empties the product list, puts both filter lists and their filters
    /// back to their one "all" entry, and asks for the list (skipped while
    /// it is out).
    void ReloadProductList();
    /// Asks whether the customer of `account` has a fund investor account
    /// (skipped while a check is out).
    void RequestIfuaCheck(const std::string& account);
    /// The account-data starters: each empties its table and asks for it
    /// for `account` (skipped while its request is out).
    virtual void RequestOrderList(const std::string& account);
    virtual void RequestPortfolio(const std::string& account);
    virtual void RequestHistory(const std::string& account);
    virtual void RequestBankSaldo(const std::string& account);
    virtual void RequestRedeemAccounts(const std::string& account);
    /// One rebuild of the product, holdings, order and history grids, each
    /// unless it is busy with one; always true.
    bool RefreshGrids();
    /// Fits the product grid's columns to what it shows.
    void AutoFitProductGrid();

    const std::string& GetTradingAccount() const { return m_TradingAccount; }
    /// The tables the grids show and the bank tables the order dialogs read.
    DataTable& GetProductTable() { return *m_productTable; }
    DataTable& GetOrderListTable() { return *m_orderListTable; }
    DataTable& GetPortfolioTable() { return *m_portfolioTable; }
    DataTable& GetHistoryTable() { return *m_historyTable; }
    DataTable& GetBankSaldoTable() { return m_bankSaldoTable; }
    DataTable& GetRedeemAccountTable() { return m_redeemAccountTable; }
    FundTypeFilter& GetFundTypeFilter() { return m_fundTypeFilter; }
    ManagementFilter& GetManagementFilter() { return m_managementFilter; }
    FundNameFilter& GetFundNameFilter() { return m_fundNameFilter; }
    /// The grids' rebuild cycle runs (from the first product-list reply on).
    bool IsRefreshCycleRunning() const { return m_refreshTimer.IsRunning(); }
    /// Fund logos are being downloaded or wait for it.
    bool IsCachingLogos() const { return m_logoRequest.IsBusy() || !m_pendingLogos.empty(); }

protected:
    void OnRefreshClick(wxCommandEvent& event) override;
    /// The chosen type, manager or typed name becomes its filter's value;
    /// the grid's next rebuild shows it.
    void OnFundTypeSelected(wxCommandEvent& event) override;
    void OnManagerSelected(wxCommandEvent& event) override;
    void OnFundNameSearch(wxCommandEvent& event) override;
    /// Rebuilds the grids, then waits 500 ms for the next time.
    void OnRefreshTimer();
    /// The checkIFUA reply: what the service says of the investor account.
    void ProcessIfuaCheck(int status, const std::string& body);

    // The replies of the lists: each lifts its grid's pause. The product
    // list's also starts the grids' rebuild cycle. The account lists fill
    // their tables (FundAccountData) and show a failure or a reply that
    // does not parse.
    void ProcessProductList(int status, const std::string& body);
    void ProcessPortfolio(int status, const std::string& body);
    void ProcessOrderList(int status, const std::string& body);
    void ProcessHistory(int status, const std::string& body);
    void ProcessBankSaldo(int status, const std::string& body);
    void ProcessBankRedeem(int status, const std::string& body);
    void ProcessRiskProfile(int status, const std::string& body);

private:
    /// The gate's action, for a verified account.
    void TakeAccount(const std::string& account);
    /// Drops every account request still out and empties what they fill.
    void DropAccountData();
    /// Downloads the logos not cached yet, one after another on the logo
    /// worker; while it runs they wait for it.
    void CacheLogos(std::vector<FundLogoDownload> logos);
    /// Fits the product grid's columns once it shows a new fill.
    void FitShownProducts();
    /// `grid`'s fill is over: it may rebuild again.
    void Refilled(UltimateGrid& grid);
    /// The message a list's reply shows, if any.
    void ShowReply(const ProductReply& reply);

    const Servers& m_Servers;
    const Session& m_Session;

    std::string m_TradingAccount;
    FundTypeFilter m_fundTypeFilter;
    ManagementFilter m_managementFilter;
    FundNameFilter m_fundNameFilter;

    // Shared with the grids' row views, so no rebuild outlives its table.
    std::shared_ptr<DataTable> m_productTable;
    std::shared_ptr<DataTable> m_orderListTable;
    std::shared_ptr<DataTable> m_portfolioTable;
    std::shared_ptr<DataTable> m_historyTable;
    DataTable m_bankSaldoTable;
    DataTable m_redeemAccountTable;
    std::vector<FundLogoDownload> m_pendingLogos;
    /// Where the fit of a new product fill stands.
    enum class ProductFit
    {
        None,
        Due,
        Started,
    } m_productFit = ProductFit::None;
    // The account pages' grid tables, owned by their grids.
    CustomGridTableDT* m_portfolioGridTable = nullptr;
    CustomGridTableDT* m_orderListGridTable = nullptr;
    CustomGridTableDT* m_historyGridTable = nullptr;

    CallbackTimer m_refreshTimer{[this]
                                 {
                                     OnRefreshTimer();
                                 }};
    AccountPinGate m_Gate;
    // Last, so they go first: no reply reaches a panel half destroyed.
    PolledRequest<thread_wrapper::ReTIKOListRequest> m_listRequest;
    PolledRequest<thread_wrapper::ReTIKOIFUARequest> m_ifuaRequest;
    PolledRequest<thread_wrapper::ReTIKORiskRequest> m_riskRequest;
    PolledRequest<thread_wrapper::ReTIKOCreateIFUARequest> m_createIfuaRequest;
    PolledRequest<thread_wrapper::ReTIKOPortfolioRequest> m_portfolioRequest;
    PolledRequest<thread_wrapper::ReTIKOSubscribeRequest> m_subscribeRequest;
    PolledRequest<thread_wrapper::ReTIKORedeemRequest> m_redeemRequest;
    PolledRequest<thread_wrapper::ReTIKOBankSaldoRequest> m_bankSaldoRequest;
    PolledRequest<thread_wrapper::ReTIKOBankRedeemRequest> m_bankRedeemRequest;
    PolledRequest<thread_wrapper::ReTIKOOrderListRequest> m_orderListRequest;
    PolledRequest<thread_wrapper::ReTIKOHistoryRequest> m_historyRequest;
    // Its downloads are cut short and joined first when the panel goes.
    PolledRequest<thread_wrapper::ReTIKOLogoRequest> m_logoRequest;
};
