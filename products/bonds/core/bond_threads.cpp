/*
 * Runs the bond panel's requests on worker threads. A Prepare function first puts the address,
 * cookies, transfer settings and account or body into a worker; Run then works from those members
 * alone. An empty account or body means there is nothing to send, and the run ends with code 0.
 * Each Run calls Finish last, whichever branch it took.
 */
#include "products/bonds/core/bond_threads.h"

#include <string>
#include <utility>

#include "engine/accountdata/WithdrawalRequests.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "products/bonds/core/BondRequests.h"

namespace
{
// Callers pass the same object twice, once as each of its two types. Cookies and transfer are
// fetched here, when the worker is prepared, not when it runs.
void Target(thread_wrapper::thread_request& worker, thread_wrapper::bond_target& target, std::string url,
            const Servers& servers, const Session& session)
{
    target.m_Url = std::move(url);
    target.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
}

/// Code 0 for a run without its input: an earlier run's status must never
/// make its reply, kept as it was, pass for this run's.
void NothingSent(int& code)
{
    code = 0;
}

// An empty account must give an empty body, since that is what Run tests; {"customerNo":""} would
// be sent.
std::string Body(const std::string& account)
{
    return account.empty() ? std::string() : BondRequests::CustomerNoBody(account);
}
} // namespace

namespace thread_wrapper
{

// The account is not part of the request; it only decides whether the list is fetched.
void KOPrimaryListRequest::Run()
{
    if (!m_AccountId.empty())
        Publish(HttpGet(m_Url, m_Cookies, m_Transfer, &m_Stop), 1);
    else
        NothingSent(m_Code);
    Finish();
}

// m_AccountId holds the whole JSON body here, not the bare account (see PrepareOrderList).
void KOPrimaryOrderListRequest::Run()
{
    if (!m_AccountId.empty())
        Publish(HttpPostJson(m_Url, m_AccountId, m_Cookies, m_Transfer, &m_Stop), 1);
    else
        NothingSent(m_Code);
    Finish();
}

void bond_json_request::Run()
{
    // A worker that outlives its owner gets no stop flag, so setting m_Stop does not cut its
    // transfer short.
    if (!m_Body.empty())
        Publish(HttpPostJson(m_Url, m_Body, m_Cookies, m_Transfer, OutlivesOwner() ? nullptr : &m_Stop), 1);
    else
        NothingSent(m_Code);
    Finish();
}

void WDInfoRequest::Run()
{
    if (!m_Body.empty() && !m_AccountId.empty())
        Publish(
            HttpPostJson(BondRequests::WdInfoUrl(m_Url, m_AccountId), m_Body, m_Cookies, m_Transfer, &m_Stop),
            1);
    else
        NothingSent(m_Code);
    Finish();
}

void BankAccountRequest::Run()
{
    if (!m_AccountId.empty() && m_Servers != nullptr && m_Session != nullptr && m_Banks != nullptr)
    {
        const int result =
            WithdrawalRequests::LoadBankAccList(*m_Servers, *m_Session, *m_Banks, m_AccountId, &m_Stop);
        // There is no HTTP status to pass on, so one is made up: 200 for result 1, and 1 for
        // anything else, which a test for 200 rejects.
        m_Code = result == 1 ? 200 : 1;
        // One raw byte holding the result's value, not a digit as text.
        m_Response.assign(1, static_cast<char>(result));
    }
    else
    {
        NothingSent(m_Code);
    }
    Finish();
}

void PrepareProductList(KOPrimaryListRequest& worker, const Servers& servers, const Session& session,
                        const std::string& account)
{
    Target(worker, worker, BondRequests::ServiceUrl(servers.Get(), "listProduct"), servers, session);
    worker.m_AccountId = account;
}

void PrepareOrderList(KOPrimaryOrderListRequest& worker, const Servers& servers, const Session& session,
                      const std::string& account)
{
    Target(worker, worker, BondRequests::ServiceUrl(servers.Get(), "listOrder"), servers, session);
    worker.m_AccountId =
        account.empty() ? std::string() : BondRequests::ListOrderBody(session.GetUserId(), account);
}

void PrepareSubmitOrder(KOPrimarySubmitOrderRequest& worker, const Servers& servers, const Session& session,
                        const std::string& body)
{
    Target(worker, worker, BondRequests::ServiceUrl(servers.Get(), "submitOrder"), servers, session);
    worker.SetBody(body);
}

void PrepareCancelOrder(KOPrimaryCancelOrderRequest& worker, const Servers& servers, const Session& session,
                        const std::string& body)
{
    Target(worker, worker, BondRequests::ServiceUrl(servers.Get(), "cancelOrder"), servers, session);
    worker.SetBody(body);
}

void PrepareWdInfo(WDInfoRequest& worker, const Servers& servers, const Session& session,
                   const std::string& account)
{
    Target(worker, worker, BondRequests::WdInfoBaseUrl(servers.Get()), servers, session);
    // Run needs both: the account completes the address and the body is posted.
    worker.m_AccountId = account;
    worker.m_Body = Body(account);
}

void PrepareCustInfo(GetCustInfoRequest& worker, const Servers& servers, const Session& session,
                     const std::string& account)
{
    Target(worker, worker, BondRequests::CustInfoUrl(servers.Get()), servers, session);
    worker.SetBody(Body(account));
}

// Only addresses are stored, so the servers, the session and the table must outlive the run.
void PrepareBankAccounts(BankAccountRequest& worker, const Servers& servers, const Session& session,
                         DataTable& banks, const std::string& account)
{
    worker.m_Servers = &servers;
    worker.m_Session = &session;
    worker.m_Banks = &banks;
    worker.m_AccountId = account;
    worker.m_Transfer = servers.GetTransfer();
}

} // namespace thread_wrapper
