/*
 * Asks the tax-report service for a report and turns its answer into a result, a message for the
 * user and a reason for failure. RequestTaxReport posts the JSON from Body, lets ReadReply judge
 * the answer and puts the message into the shared Replies. That slot is emptied before the
 * transfer and written again after it, so it holds either this request's message or nothing.
 */
#include "engine/accountdata/TaxReportRequests.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/accountdata/WithdrawalRequests.h"
#include "engine/requests/Replies.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"

std::string TaxReportRequests::Body(int customerNo, int reportType, int reportYear,
                                    const std::string& orderType)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // An empty order type goes out as a single space, so the member is present with a non-empty
    // text.
    const std::string order = orderType.empty() ? " " : orderType;
    writer.StartObject();
    writer.Key("reportYear");
    writer.Int(reportYear);
    writer.Key("reportType");
    writer.Int(reportType);
    writer.Key("customerNo");
    writer.Int(customerNo);
    writer.Key("orderType");
    writer.String(order.c_str(), static_cast<rapidjson::SizeType>(order.size()));
    writer.EndObject();
    return {buffer.GetString(), buffer.GetSize()};
}

int TaxReportRequests::ReadReply(const HttpReply& reply, std::string& message, std::string& failure)
{
    // Both outputs start empty, so callers may reuse their strings.
    message.clear();
    failure.clear();
    if (!reply.completed)
    {
        failure = reply.error.empty() ? "the transfer failed" : reply.error;
        return -1;
    }
    if (reply.status != 200)
    {
        failure = "the service answered with status " + std::to_string(reply.status);
        return -1;
    }
    // The same reply form as the withdrawal requests: a message per line, the last one counts.
    if (WithdrawalRequests::ReadMessageLines(reply.body, message) < 0 || message.empty())
    {
        // The reader may have stored an earlier line's text before it failed; a result of -1 must
        // not come with a message.
        message.clear();
        failure = "the service's answer holds no message";
        return -1;
    }
    return 1;
}

int TaxReportRequests::RequestTaxReport(const Servers& servers, const Session& session, Replies& replies,
                                        int customerNo, int reportType, int reportYear,
                                        const std::string& orderType, std::string* failure,
                                        const std::atomic<bool>* stop)
{
    replies.Set(Replies::TaxReport, {});
    const HttpReply reply =
        HttpPostJson(servers.Get().m_TaxReportUrl, Body(customerNo, reportType, reportYear, orderType),
                     session.GetCookies(), servers.GetTransfer(), stop);
    std::string message;
    std::string why;
    const int result = ReadReply(reply, message, why);
    // Written after a failure too, where the message is empty.
    replies.Set(Replies::TaxReport, message);
    if (failure != nullptr)
        *failure = why;
    return result;
}
