#pragma once

#include <deque>
#include <functional>
#include <locale>
#include <memory>
#include <string>

#include <wx/string.h>

#include "engine/requests/eipo_threads.h"
#include "products/eipo/EIPOUI.h"
#include "ui/AccountPinGate.h"
#include "ui/CallbackTimer.h"
#include "ui/PinGatedAction.h"
#include "ui/PolledRequest.h"

class Accounts;
class CustomGrid;
class DataRow;
class DataTable;
class RequestJoiner;
class Servers;
class Session;
class wxGridEvent;

/// The dockable "E-IPO" panel (window type 40): for one trading account,
/// the offerings the e-IPO service lists ("IPO List", with the issuers'
/// logos cached in "eipo/") and the customer's e-IPO orders ("Order List").
///
/// The account changes only through the account PIN gate: "Refresh" and a
/// restored Param select the picker's account, and the lists, the terms and
/// m_Account follow once that account's PIN is verified. A load clears a
/// list and asks for it again; a list whose request is still out is not
/// asked again. An account that may not order offerings gets the IPO list
/// alone. Replies that fail or do not parse are reported in a message box
/// and leave the list empty.
///
/// A left click on a grid cell acts by the clicked column's label on the
/// row shown there (whatever the sort): "Order" opens the offering's order
/// dialog, any other IPO column its issuer sheet; "Amend", "Cancel" and "TC"
/// act on an open or allocated order. Every action that orders asks the
/// account PIN gate first, so nothing opens for an account logged out of
/// its PIN. The order actions send through SendOrderRequest; each reply's message is
/// shown and the order's new state is asked for at once (one order's
/// information at a time, the others queued), so the order list is updated
/// without a reload. The concerns outlive the panel. GUI thread only.
class EIPO : public EIPOUI
{
public:
    enum class OrderRequest
    {
        Add,
        Amend,
        Delete,
        TC,
    };

    EIPO(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
         RequestJoiner& joiner, const std::locale& numbers, std::function<std::string()> localIp = {});
    ~EIPO() override;

    /// The account the lists belong to.
    wxString GetParam() const override;
    /// A non-empty text goes into the picker and is selected; always true.
    bool SetParam(const wxString& param) override;
    void ApplyTheme(const std::string& theme) override;

    /// Runs the account load once `account`'s PIN is verified.
    void SelectAccount(const std::string& account);
    /// Whether `account` may order offerings (Accounts::IsIpoAccount).
    bool IsIpoAccount(const std::string& account) const;
    /// Reloads one list for `account` (skipped while its request is out).
    void LoadIpoList(const std::string& account);
    void LoadOrderList(const std::string& account);
    /// Sends an order action's body; false, with a message, while a request
    /// of the same kind is still out.
    bool SendOrderRequest(OrderRequest kind, const std::string& body);

    const std::string& GetAccount() const { return m_Account; }
    const wxString& GetTermsHtml() const { return m_TermsHtml; }
    DataTable& GetIpoTable() { return *m_IpoTable; }
    DataTable& GetOrderTable() { return *m_OrderTable; }

    /// Acts on the clicked cell of either grid, then lets the grid select.
    void OnGridCellLeftClick(wxGridEvent& event);
    /// Taken: a right click on the grids changes nothing.
    void OnGridCellRightClick(wxGridEvent& event);

protected:
    void OnRefresh(wxCommandEvent& event) override;

    // The reply handlers, one per request.
    void OnTncTimer(int status, const std::string& body);
    void OnIpoListTimer(int status, const std::string& body);
    void OnOrderListTimer(int status, const std::string& body);
    void OnOrderInfoTimer(int status, const std::string& body);
    void OnAddOrderTimer(int status, const std::string& body);
    void OnAmendOrderTimer(int status, const std::string& body);
    void OnDelOrderTimer(int status, const std::string& body);
    void OnTcTimer(int status, const std::string& body);
    /// Rebuilds both grids: 250 ms after a fill, then every 500 ms.
    void OnRefreshTimer();

private:
    /// What the order actions read of one row, copied out under the table's lock.
    struct IpoRow;
    struct OrderRow;
    static IpoRow ReadIpoRow(const DataRow& row);
    static OrderRow ReadOrderRow(const DataRow& row);
    /// The table row shown at the click's grid row; false for none.
    bool ClickedRow(CustomGrid& grid, const wxGridEvent& event, DataTable& table,
                    const std::function<void(const DataRow&)>& read) const;
    void ActOnIpo(const std::string& label, const IpoRow& ipo);
    void ActOnOrder(const std::string& label, const OrderRow& order);
    void OrderIpo(const IpoRow& ipo, bool bookBuilding);
    void ShowIssuer(const IpoRow& ipo);
    /// The offering of an amended order; false, with a message, without one.
    bool FindIpo(const std::string& code, IpoRow& ipo) const;
    void AmendOrder(const OrderRow& order, bool bookBuilding);
    void CancelOrder(const OrderRow& order);
    void RequestTc(const OrderRow& order);
    /// Runs `action` once m_Account's PIN is verified (at once when it is).
    void RunVerified(std::function<void()> action);

    /// The gate's action: the account becomes the panel's and both lists and the terms load.
    void LoadAccount(const std::string& account);
    void ShowIpoList(int status, const std::string& body);
    /// The shared end of the add, amend and delete replies.
    void TakeOrderReply(int status, const std::string& body, const char* label);
    void RequestOrderInfo(const std::string& orderId);
    /// A list's fill is over: the grid may rebuild again, and soon.
    void Refilled(CustomGrid& grid);

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    std::locale m_Numbers;
    std::function<std::string()> m_LocalIp;

    std::string m_Account;
    wxString m_TermsHtml;
    // Shared with the grids' row views, so no rebuild outlives its table.
    std::shared_ptr<DataTable> m_IpoTable;
    std::shared_ptr<DataTable> m_OrderTable;

    /// The terms asked together with the list have not come yet.
    bool m_WaitingForTerms = false;
    /// A list reply that waits for those terms.
    bool m_ListHeld = false;
    int m_HeldStatus = 0;
    std::string m_HeldBody;
    std::deque<std::string> m_OrderInfoQueue;

    CallbackTimer m_RefreshTimer{[this]
                                 {
                                     OnRefreshTimer();
                                 }};
    AccountPinGate m_Gate;
    /// The order actions, each run once m_Account's PIN is verified.
    PinGatedAction m_ActionGate;
    // Last, so they go first: no reply reaches a panel half destroyed.
    PolledRequest<thread_wrapper::EIPOTnCRequest> m_TncRequest;
    PolledRequest<thread_wrapper::EIPOListRequest> m_IpoListRequest;
    PolledRequest<thread_wrapper::EIPOOrderListRequest> m_OrderListRequest;
    PolledRequest<thread_wrapper::EIPOOrderInfoRequest> m_OrderInfoRequest{250};
    PolledRequest<thread_wrapper::EIPOAddOrderRequest> m_AddOrderRequest;
    PolledRequest<thread_wrapper::EIPOAmendOrderRequest> m_AmendOrderRequest;
    PolledRequest<thread_wrapper::EIPODelOrderRequest> m_DelOrderRequest;
    PolledRequest<thread_wrapper::EIPOTCRequest> m_TcRequest;
};
