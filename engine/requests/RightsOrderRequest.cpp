/*
 * Sends one rights request per run and turns its outcome into a verdict. SetNew and SetCancel
 * differ only in the body, the reply kind and the words of the log line; Prepare stores these for
 * Run. Run then transfers, publishes, logs and concludes before it finishes, so an owner that
 * waits for the end finds the verdict in place.
 */
#include "engine/requests/RightsOrderRequest.h"

#include <fmt/format.h>

#include "engine/accountdata/RightsRequests.h"
#include "engine/servers/ServerSettings.h"

namespace thread_wrapper
{

void rightsorder_thread::SetNew(const ServerSettings& servers, const std::string& userId,
                                const std::string& account, const std::string& rightId, int quantity,
                                const std::string& startDate)
{
    Prepare(servers, Replies::RightsNew,
            RightsRequests::NewBody(account, userId, rightId, quantity, startDate), account,
            fmt::format("Request Rights {} {}", rightId, quantity));
}

void rightsorder_thread::SetCancel(const ServerSettings& servers, const std::string& account, int requestId)
{
    Prepare(servers, Replies::RightsCancel, RightsRequests::CancelBody(account, requestId), account,
            fmt::format("Cancel Rights Request {}", requestId));
}

void rightsorder_thread::Prepare(const ServerSettings& servers, Replies::Kind kind, std::string body,
                                 const std::string& account, const std::string& words)
{
    m_Kind = kind;
    m_Url = servers.SecureUrl(servers.m_StatusURL);
    m_PostFields = std::move(body);
    // SetCancel for account A1 and request 42 on server S gives "Srv S Acc A1: Cancel Rights
    // Request 42".
    m_Line = fmt::format("Srv {} Acc {}: {}", servers.m_Server, account, words);
}

void rightsorder_thread::Run()
{
    // Kept apart from m_Started, which stays 0 so that a later run takes its own time.
    m_RunStarted = m_Started != 0 ? m_Started : std::time(nullptr);
    {
        DailyRequestLog log;
        log.Open(m_LogFolder, m_RunStarted);
        // Once the body may have left, only the reply tells what became of
        // the request: it ends within its time-out instead of being cut short.
        const HttpReply reply = Transfer(HttpMethod::FormPost, false);
        Publish(reply, 0);
        std::string entry = "[";
        entry += DailyRequestLog::FormatTime(m_RunStarted);
        entry += "] ";
        entry += m_Line;
        log.Append(entry);
        Conclude(reply.completed && reply.status == 200 ? RightsRequests::ReadVerdict(reply.body) : "Error");
    }
    Finish();
}

void rightsorder_thread::OnFailure(const std::string& error)
{
    m_Code = 0;
    m_Response = error;
    Conclude("Error");
}

void rightsorder_thread::Conclude(std::string verdict)
{
    m_Verdict = std::move(verdict);
    // Set receives a copy, so m_Verdict keeps its text for the owner.
    if (m_Replies != nullptr)
        m_Replies->Set(m_Kind, m_Verdict);
}

} // namespace thread_wrapper
