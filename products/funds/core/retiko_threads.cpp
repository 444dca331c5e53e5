/*
 * Fills fund workers with their input and runs their transfers. The prepare functions copy the
 * address, cookies and transfer settings into the worker before it starts; Run then works from
 * those members alone, publishes the reply and finishes.
 */
#include "products/funds/core/retiko_threads.h"

#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "products/funds/core/FundRequests.h"

namespace
{
// Callers pass one object twice, as its two unrelated bases, which lets GET and POST workers share
// this code.
void ReTIKOTarget(thread_wrapper::thread_request& worker, thread_wrapper::retiko_target& target,
                  const char* operation, const Servers& servers, const Session& session)
{
    target.m_Url = FundRequests::ServiceUrl(servers.Get(), operation);
    target.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
}
} // namespace

namespace thread_wrapper
{

void retiko_get_request::Run()
{
    Publish(HttpGet(m_Url, m_Cookies, m_Transfer, &m_Stop), 1);
    Finish();
}

void retiko_json_request::Run()
{
    if (m_Body.empty())
    {
        // Code 0: an earlier run's status must never make its reply, kept
        // as it was, pass for this run's.
        m_Code = 0;
    }
    else
    {
        // An order worker passes no stop flag, so a stop request cannot reach its transfer; other
        // workers pass theirs.
        Publish(HttpPostJson(m_Url, m_Body, m_Cookies, m_Transfer, OutlivesOwner() ? nullptr : &m_Stop), 1);
    }
    Finish();
}

void PrepareReTIKOGet(retiko_get_request& worker, const char* operation, const Servers& servers,
                      const Session& session)
{
    ReTIKOTarget(worker, worker, operation, servers, session);
}

void PrepareReTIKOPost(retiko_json_request& worker, const char* operation, const Servers& servers,
                       const Session& session, const std::string& body)
{
    ReTIKOTarget(worker, worker, operation, servers, session);
    worker.SetBody(body);
}

} // namespace thread_wrapper
