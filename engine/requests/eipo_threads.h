#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "transport/HttpTransport.h"
#include "transport/thread_request.h"

class Servers;
class Session;

/// The e-IPO service's requests (EIPORequests, engine/eipo/). The owner
/// readies a worker on the GUI thread with PrepareEIPORequest (or
/// PrepareEIPOList), which copies the address, the session's cookie lines
/// and the transfer settings into it, then sets the account or the body and
/// starts it. m_Code is the HTTP status, or 1 after a failed transfer with
/// its error text as the reply. An account request without an account, or a
/// JSON request without a body, sends nothing and ends at once with code 0.
namespace thread_wrapper
{

/// Where an e-IPO worker sends: its address and its copy of the cookies.
struct eipo_target
{
    std::string m_Url;
    CookieList m_Cookies;
};

/// "tnc": the terms of e-IPO ordering as HTML, by GET.
class EIPOTnCRequest : public thread_request, public eipo_target
{
protected:
    void Run() override;
};

/// "ipolist": the offerings open for the account, by a form POST of an
/// empty body; the account is in the address (PrepareEIPOList). After a
/// status-200 list, each offering's logo that is not in the logo folder yet
/// is downloaded into it on this worker (without cookies), before the run
/// ends, so the window that shows the list never waits for a picture; a
/// failed download leaves no file.
class EIPOListRequest : public account_request, public eipo_target
{
public:
    /// The folder that holds EIPORequests::LogoFolder; empty: the working directory.
    std::filesystem::path m_LogoRoot;

protected:
    void Run() override;
};

/// The account requests whose body is {"custid":account}.
class eipo_custid_request : public account_request, public eipo_target
{
protected:
    void Run() override;
};

/// "orderlist": the account's e-IPO orders.
class EIPOOrderListRequest : public eipo_custid_request
{
};

/// "cuslimit": the account's book-building limit.
class EIPOCustLimitRequest : public eipo_custid_request
{
};

/// The JSON POSTs of an owner's body.
class eipo_json_request : public json_request, public eipo_target
{
protected:
    void Run() override;
};

/// "orderinfo": one order, body {"custid":...,"orderid":...}.
class EIPOOrderInfoRequest : public eipo_json_request
{
};

/// The order requests: once sent they are never cut short, as the service
/// may already hold the order and only the reply says what became of it.
class eipo_order_request : public eipo_json_request
{
public:
    bool OutlivesOwner() const override { return true; }
};

/// "addorder": a new order.
class EIPOAddOrderRequest : public eipo_order_request
{
};
/// "amendorder": a changed order.
class EIPOAmendOrderRequest : public eipo_order_request
{
};
/// "delorder": a cancelled order.
class EIPODelOrderRequest : public eipo_order_request
{
};
/// "requesttc": a TC request for an allocated order.
class EIPOTCRequest : public eipo_order_request
{
};

/// Readies `target` (and `worker`'s transfer settings) for the request `name`.
void PrepareEIPORequest(thread_request& worker, eipo_target& target, const Servers& servers,
                        const Session& session, std::string_view name);
/// Readies the list request for `account`.
void PrepareEIPOList(EIPOListRequest& worker, const Servers& servers, const Session& session,
                     const std::string& account);

} // namespace thread_wrapper
