/*
 * Turns a collected order into a request, sends it as a single step on a worker, and words the
 * outcome for the customer. Submit builds the request before the worker starts, so the step never
 * reads this object; the reply comes back through a shared outcome that the completion callback
 * hands to the caller.
 */
#include "orders/ConditionalOrderSubmit.h"

#include <utility>

namespace
{
constexpr int kPollMilliseconds = 50;
} // namespace

ConditionalOrderSubmit::ConditionalOrderSubmit(const Servers& servers, const Session& session,
                                               RequestJoiner& joiner)
    : m_Servers(servers), m_Session(session), m_Request(joiner, kPollMilliseconds)
{
}

ConditionalOrders::NewOrder ConditionalOrderSubmit::RequestOf(const CondOrderFields& order)
{
    ConditionalOrders::NewOrder request;
    request.account = order.account;
    request.stockCode = order.stock;
    // "ABCD-R" gives "TN" and "ABCD" gives "RG"; the match is case-sensitive, so "abcd-r" gives
    // "RG".
    request.boardCode = order.stock.find("-R") != std::string::npos ? "TN" : "RG";
    request.volume = order.volume;
    request.price = order.price;
    request.bs = order.bs;
    request.condition = order.condition;
    request.priceCondition = order.priceCondition;
    request.volCondition = order.volCondition;
    request.timeCondition = order.timeCondition;
    request.status = "Not Executed";
    request.active = order.active;
    request.expDate = order.expDate;
    return request;
}

std::string ConditionalOrderSubmit::OutcomeText(const ConditionalOrders::CommandOutcome& outcome,
                                                const char* failure)
{
    // Only 1 counts as done. With `failure` "Failed", the text "Rejected" gives two lines, and an
    // empty text gives "Failed" without a trailing line break.
    if (outcome.result == 1)
        return "OK";
    std::string text = failure;
    if (!outcome.text.empty())
        text += "\n" + outcome.text;
    return text;
}

bool ConditionalOrderSubmit::Submit(const CondOrderFields& order, OnResult onResult)
{
    // Tested before Prepare so the order still out is left alone. On false, onResult is never
    // called: the caller has to look at the return value.
    if (m_Request.IsBusy())
        return false;
    // Shared with the step: the worker may finish after this object is gone.
    // Written by the worker, read once it is joined.
    auto result = std::make_shared<ConditionalOrders::CommandOutcome>();
    // The init-captures bind to the servers and session themselves, not to this object's members,
    // so the step stays valid after it.
    m_Request.Prepare().SetSteps(
        {{"orderConditional", [&servers = m_Servers, &session = m_Session, request = RequestOf(order),
                               result](const std::atomic<bool>& /*stop*/)
          {
              // No stop flag: the server may already hold the order, and only its reply tells.
              *result = ConditionalOrders::OrderConditional(servers, session, request);
          }}});
    // The status and body are ignored because the step has already put its verdict in the outcome.
    // onResult must hold a function: calling an empty one throws.
    m_Request.Start([result, onResult = std::move(onResult)](int, const std::string&) { onResult(*result); });
    return true;
}
