#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/accountdata/ConditionalOrders.h"
#include "orders/core/CondOrderTicket.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class RequestJoiner;
class Servers;
class Session;

/// Sends one collected conditional order as "orderConditional" on a worker
/// of its own and tells the outcome once: done only for a completed
/// transfer of status 200 whose reply is "1", else a failure with its text
/// (ConditionalOrders::ReadCommandOutcome), a failed transfer included. A sent order is never cut
/// short: an owner that goes while it is out hands it to the joiner.
/// GUI thread only; the servers, session and joiner outlive it.
class ConditionalOrderSubmit
{
public:
    using OnResult = std::function<void(const ConditionalOrders::CommandOutcome& outcome)>;

    ConditionalOrderSubmit(const Servers& servers, const Session& session, RequestJoiner& joiner);

    /// The request of a collected order: board "TN" for a code holding
    /// "-R", else "RG"; status "Not Executed".
    static ConditionalOrders::NewOrder RequestOf(const CondOrderFields& order);
    /// What the customer is told of a conditional-order command: "OK" when
    /// it was done, else `failure` and, on the next line, the failure's text
    /// when there is one.
    static std::string OutcomeText(const ConditionalOrders::CommandOutcome& outcome, const char* failure);
    /// Sends `order`; false, and nothing sent, while an earlier one is out.
    bool Submit(const CondOrderFields& order, OnResult onResult);
    bool IsBusy() const { return m_Request.IsBusy(); }

private:
    /// The send as one step that runs to its end whoever waits for it.
    class Worker : public StepSequence
    {
    public:
        bool OutlivesOwner() const override { return true; }
    };

    const Servers& m_Servers;
    const Session& m_Session;
    PolledRequest<Worker> m_Request;
};
