#pragma once

#include <cstdint>
#include <functional>
#include <locale>
#include <memory>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "products/bonds/TIKOObligasiUI.h"
#include "products/bonds/core/bond_threads.h"
#include "tables/DataTable.h"
#include "ui/AccountPinGate.h"
#include "ui/CallbackTimer.h"
#include "ui/PolledRequest.h"

class Accounts;
class CustomGrid;
class RequestJoiner;
class Servers;
class Session;
struct ProductReply;

/// The dockable bond panel "Obligasi" (window type 41): for one trading
/// account, the corporate bonds on offer ("Daftar Produk") and the
/// customer's bond orders ("Daftar Order"), and the customer's values the
/// order dialogs show (name, securities account, SID, fund account and its
/// balance).
///
/// The account changes only through the account PIN gate: "Refresh" and
/// SetParam select the picker's account, and the panel's account, the
/// customer's values and the lists follow once that account's PIN is
/// verified. Another account drops the account's requests still out and
/// clears the customer's values first, so nothing of one account is ever
/// shown or sent for another. A load empties its list and asks again; a
/// request still out is not asked again. The product reply, whatever it
/// was, loads the orders, which only a regular account has. Replies that
/// fail or do not parse are reported and leave the list empty.
///
/// Orders go out through SendSubmitOrder and SendCancelOrder, held by the
/// engine's request joiner so that an order sent is never cut short; each
/// result is shown and reloads the orders. "Order" on a product and
/// "Cancel" on a placed order open their dialogs for the row right-clicked,
/// and only while the account's PIN is still verified; otherwise the PIN
/// gate asks again and nothing is sent. The concerns outlive the panel.
/// GUI thread only.
class TIKOObligasi : public TIKOObligasiUI
{
public:
    /// `localIp` gives the client's address text the order bodies carry.
    TIKOObligasi(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                 RequestJoiner& joiner, const std::locale& numbers, std::function<std::string()> localIp);
    ~TIKOObligasi() override;

    /// The panel's account.
    wxString GetParam() const override;
    /// A non-empty text goes into the picker and is selected; always true.
    bool SetParam(const wxString& param) override;
    void ApplyTheme(const std::string& theme) override;

    /// Runs the account load once `account`'s PIN is verified; "" does nothing.
    void SelectAccount(const std::string& account);
    /// Empties the product list and asks for it (skipped while it is out).
    void LoadProducts(const std::string& account);
    /// Empties the order list and asks for it, for a regular account only
    /// (skipped while it is out).
    void LoadOrders(const std::string& account);
    /// Asks for the panel's account's balance, customer data and bank accounts.
    void LoadAccountInfo();
    /// Whether the account may order bonds: not a margin ("M") or syariah
    /// ("S") account (Accounts::IsIpoAccount).
    static bool IsRegularAccount(const Accounts& accounts, const std::string& account);

    /// Sends a book-building order's body (submitOrder) or a cancel's
    /// (cancelOrder); false, with a message, while one of that kind is out.
    bool SendSubmitOrder(const std::string& body);
    bool SendCancelOrder(const std::string& body);

    const std::string& GetTradingAccount() const { return m_TradingAccount; }
    const std::string& GetCustomerName() const { return m_CustomerName; }
    const std::string& GetSreNumber() const { return m_SreNumber; }
    const std::string& GetSidNumber() const { return m_SidNumber; }
    const std::string& GetRdnAccount() const { return m_RdnAccount; }
    std::int64_t GetRdnBalance() const { return m_RdnBalance; }
    DataTable& GetProductTable() { return *m_ProductTable; }
    DataTable& GetOrderTable() { return *m_OrderTable; }
    /// Where the last cell right click was, and the key of its row
    /// (0 / "" when the click found no row).
    const wxPoint& GetProductMenuPoint() const { return m_ProductMenuPoint; }
    const wxPoint& GetOrderMenuPoint() const { return m_OrderMenuPoint; }
    int GetProductMenuId() const { return m_ProductMenuId; }
    const std::string& GetOrderMenuId() const { return m_OrderMenuId; }

protected:
    /// Draws nothing and lets nothing erase the panel: the grids cover it.
    void OnEraseBackground(wxEraseEvent& event) override;
    void OnRefresh(wxCommandEvent& event) override;
    void OnGridCellRightClick(wxGridEvent& event) override;
    /// "Order": the book-building dialog for the product right-clicked, when
    /// it is tradable and the account is a regular one; its order is sent
    /// once confirmed.
    void OpenBookBuilding(wxCommandEvent& event) override;
    /// "Cancel": the cancel dialog for the order right-clicked, when its
    /// status is exactly "Placed"; its cancellation is sent once confirmed.
    void OpenOrderCancel(wxCommandEvent& event) override;

    // The reply handlers, one per request.
    void OnProductListTimer(int status, const std::string& body);
    void OnOrderListTimer(int status, const std::string& body);
    void OnSubmitOrderTimer(int status, const std::string& body);
    void OnCancelOrderTimer(int status, const std::string& body);
    void OnWdInfoTimer(int status, const std::string& body);
    void OnCustInfoTimer(int status, const std::string& body);
    void OnBankAccountTimer(int status, const std::string& body);
    /// Rebuilds both grids: 250 ms after a list reply, then every 500 ms.
    void OnGridRefreshTimer();

private:
    /// The gate's action, for a verified account.
    void LoadAccount(const std::string& account);
    /// The account's PIN is still verified; otherwise the gate asks again
    /// (a PIN logged out since the account was taken) and this says false.
    bool IsPinStillValid();
    /// The client's address text for an order's body.
    std::string LocalIp() const;
    /// Empties `table` while `grid` rebuilds nothing.
    static void Empty(CustomGrid& grid, DataTable& table);
    /// A list's fill is over: the grid may rebuild again, and soon.
    void Refilled(CustomGrid& grid);
    /// A reply's message, if any, under its caption with `icon`.
    static void Show(const ProductReply& reply, long icon);

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    std::locale m_Numbers;
    std::function<std::string()> m_LocalIp;

    std::string m_TradingAccount;
    std::string m_CustomerName;
    std::string m_SreNumber;
    std::string m_SidNumber;
    std::string m_RdnAccount;
    std::int64_t m_RdnBalance = 0;
    wxPoint m_ProductMenuPoint;
    wxPoint m_OrderMenuPoint;
    int m_ProductMenuId = 0;
    std::string m_OrderMenuId;
    /// A list was filled anew: its columns are fitted once the grid shows it.
    bool m_ProductFitPending = false;
    bool m_OrderFitPending = false;

    // Shared with the grids' row views, so no rebuild outlives its table.
    std::shared_ptr<DataTable> m_ProductTable;
    std::shared_ptr<DataTable> m_OrderTable;
    /// The customer's bank accounts, filled by m_BankAccountRequest's worker.
    DataTable m_BankTable;

    CallbackTimer m_GridRefreshTimer{[this]
                                     {
                                         OnGridRefreshTimer();
                                     }};
    AccountPinGate m_Gate;
    // Last, so they go first: no reply reaches a panel half destroyed, and
    // no worker outlives the table it fills.
    PolledRequest<thread_wrapper::KOPrimaryListRequest> m_ProductListRequest;
    PolledRequest<thread_wrapper::KOPrimaryOrderListRequest> m_OrderListRequest;
    PolledRequest<thread_wrapper::WDInfoRequest> m_WdInfoRequest;
    PolledRequest<thread_wrapper::GetCustInfoRequest> m_CustInfoRequest;
    PolledRequest<thread_wrapper::BankAccountRequest> m_BankAccountRequest;
    PolledRequest<thread_wrapper::KOPrimarySubmitOrderRequest> m_SubmitOrderRequest;
    PolledRequest<thread_wrapper::KOPrimaryCancelOrderRequest> m_CancelOrderRequest;
};
