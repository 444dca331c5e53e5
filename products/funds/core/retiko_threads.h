#pragma once

#include <string>

#include "transport/HttpTransport.h"
#include "transport/thread_request.h"

class Servers;
class Session;

/// The fund panel's eleven background requests, one per operation of the
/// fund service (FundRequests). The owner readies each on the GUI thread
/// with PrepareReTIKO, which copies the address, the session's cookie lines
/// and the transfer settings into the worker and sets its body, then
/// Start()s it. m_Code is the HTTP status, or 1 after a failed or stopped
/// transfer with its error text as the reply. A JSON worker whose body is
/// empty sends nothing and ends at once with code 0 (its earlier reply kept).
namespace thread_wrapper
{

/// Where a fund worker sends: its address and its copy of the cookies.
struct retiko_target
{
    std::string m_Url;
    CookieList m_Cookies;
};

/// A GET without query or body.
class retiko_get_request : public thread_request, public retiko_target
{
protected:
    void Run() override;
};

/// A JSON POST of m_Body, wiped by each run.
class retiko_json_request : public json_request, public retiko_target
{
protected:
    void Run() override;
};

/// The requests the service acts on: once sent they are never cut short, as
/// the service may already hold the order and only the reply says what
/// became of it.
class retiko_order_request : public retiko_json_request
{
public:
    bool OutlivesOwner() const override { return true; }
};

/// The funds on offer, of the session's customer.
class ReTIKOListRequest : public retiko_get_request
{
public:
    static constexpr const char* Operation = "listProduct";
};
/// The risk-profile questions.
class ReTIKORiskRequest : public retiko_get_request
{
public:
    static constexpr const char* Operation = "riskProfile";
};
/// Whether the customer has a fund investor account (IFUA).
class ReTIKOIFUARequest : public retiko_json_request
{
public:
    static constexpr const char* Operation = "checkIFUA";
};
/// Opens the investor account with the questionnaire's answers.
class ReTIKOCreateIFUARequest : public retiko_order_request
{
public:
    static constexpr const char* Operation = "createIFUA";
};
/// The customer's fund holdings.
class ReTIKOPortfolioRequest : public retiko_json_request
{
public:
    static constexpr const char* Operation = "portfolio";
};
/// A subscription order.
class ReTIKOSubscribeRequest : public retiko_order_request
{
public:
    static constexpr const char* Operation = "subscribeV2";
};
/// A redemption order.
class ReTIKORedeemRequest : public retiko_order_request
{
public:
    static constexpr const char* Operation = "redeemV2";
};
/// The bank accounts that can pay a subscription, and the cash.
class ReTIKOBankSaldoRequest : public retiko_json_request
{
public:
    static constexpr const char* Operation = "bankAccountSaldo";
};
/// The bank accounts that can receive a redemption.
class ReTIKOBankRedeemRequest : public retiko_json_request
{
public:
    static constexpr const char* Operation = "redeemBankAccount";
};
/// The fund orders of the day.
class ReTIKOOrderListRequest : public retiko_json_request
{
public:
    static constexpr const char* Operation = "orderList";
};
/// The past fund orders.
class ReTIKOHistoryRequest : public retiko_json_request
{
public:
    static constexpr const char* Operation = "orderHistory";
};

/// GUI thread, while the worker is idle (as PolledRequest::Prepare hands it
/// out): the GET's whole input for `operation`.
void PrepareReTIKOGet(retiko_get_request& worker, const char* operation, const Servers& servers,
                      const Session& session);
/// The same for a JSON POST of `body` ("" sends nothing).
void PrepareReTIKOPost(retiko_json_request& worker, const char* operation, const Servers& servers,
                       const Session& session, const std::string& body);

/// A GET worker's input for its own operation.
template <class Worker>
void PrepareReTIKO(Worker& worker, const Servers& servers, const Session& session)
{
    PrepareReTIKOGet(worker, Worker::Operation, servers, session);
}
/// A JSON worker's input for its own operation, with `body`.
template <class Worker>
void PrepareReTIKO(Worker& worker, const Servers& servers, const Session& session, const std::string& body)
{
    PrepareReTIKOPost(worker, Worker::Operation, servers, session, body);
}

} // namespace thread_wrapper
