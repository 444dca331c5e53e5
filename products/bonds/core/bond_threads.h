#pragma once

#include <string>

#include "transport/HttpTransport.h"
#include "transport/thread_request.h"

class DataTable;
class Servers;
class Session;

/// The bond panel's seven background requests (BondRequests). The owner
/// readies each on the GUI thread with its Prepare function, which copies
/// the address, the session's cookie lines and the transfer settings into
/// the worker and sets its input, then Start()s it. m_Code is the HTTP
/// status, or 1 after a failed or stopped transfer with its error text as
/// the reply. A worker whose input is empty sends nothing and ends at once
/// with code 0 (its earlier reply kept).
namespace thread_wrapper
{

/// Where a bond worker sends: its address and its copy of the cookies.
struct bond_target
{
    std::string m_Url;
    CookieList m_Cookies;
};

/// "listProduct": the bonds on offer, by GET. The server knows the customer
/// from the session: the account is required but not sent.
class KOPrimaryListRequest : public account_request, public bond_target
{
protected:
    void Run() override;
};

/// "listOrder": the account's bond orders. Its JSON body is held in the
/// first account string (BondRequests::ListOrderBody).
class KOPrimaryOrderListRequest : public account_request, public bond_target
{
protected:
    void Run() override;
};

/// The JSON POSTs of a body (m_Body, wiped by each run).
class bond_json_request : public json_request, public bond_target
{
protected:
    void Run() override;
};

/// The order requests: once sent they are never cut short, as the service
/// may already hold the order and only the reply says what became of it.
class bond_order_request : public bond_json_request
{
public:
    bool OutlivesOwner() const override { return true; }
};

/// "submitOrder": a book-building order.
class KOPrimarySubmitOrderRequest : public bond_order_request
{
};
/// "cancelOrder": the cancel of a placed order.
class KOPrimaryCancelOrderRequest : public bond_order_request
{
};

/// "/tk2/dp/getCustInfo": the customer's name, securities account and SID.
class GetCustInfoRequest : public bond_json_request
{
};

/// "wdInfo3": the fund account's balance. Sent only with both the account
/// and the body; m_Url holds the address up to the account, which each run
/// appends percent-encoded.
class WDInfoRequest : public json_account_request, public bond_target
{
protected:
    void Run() override;
};

/// The customer's bank accounts through the withdrawal service's loader,
/// into the table the owner gave (never the engine's, which the withdrawal
/// dialog refills for its own account). m_Code is 200 when the list was
/// read to its end and 1 otherwise (a failed transfer, another status, a
/// line that is not JSON); the reply is the loader's one-byte result.
class BankAccountRequest : public account_request
{
public:
    const Servers* m_Servers = nullptr;
    const Session* m_Session = nullptr;
    /// Filled under its lock; must outlive the run.
    DataTable* m_Banks = nullptr;

protected:
    void Run() override;
};

/// The Prepare functions: GUI thread, while the worker is idle (as
/// PolledRequest::Prepare hands it out). Each sets the whole input.
void PrepareProductList(KOPrimaryListRequest& worker, const Servers& servers, const Session& session,
                        const std::string& account);
/// The body names the session's user and `account`; no body without an account.
void PrepareOrderList(KOPrimaryOrderListRequest& worker, const Servers& servers, const Session& session,
                      const std::string& account);
void PrepareSubmitOrder(KOPrimarySubmitOrderRequest& worker, const Servers& servers, const Session& session,
                        const std::string& body);
void PrepareCancelOrder(KOPrimaryCancelOrderRequest& worker, const Servers& servers, const Session& session,
                        const std::string& body);
/// {"customerNo":account}; nothing without an account.
void PrepareWdInfo(WDInfoRequest& worker, const Servers& servers, const Session& session,
                   const std::string& account);
/// {"customerNo":account}; nothing without an account.
void PrepareCustInfo(GetCustInfoRequest& worker, const Servers& servers, const Session& session,
                     const std::string& account);
/// `servers`, `session` and `banks` must outlive the run.
void PrepareBankAccounts(BankAccountRequest& worker, const Servers& servers, const Session& session,
                         DataTable& banks, const std::string& account);

} // namespace thread_wrapper
