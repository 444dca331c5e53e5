// The owner's side of a polled request, without a timer: the reply reaches
// its callback once, after the worker is idle, and never when nobody waits.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"
#include "transport/RequestJoiner.h"
#include "ui/core/RequestPoller.h"

namespace
{
using thread_wrapper::thread_request;

/// Shared with the test: it may outlive the worker that waits on it.
struct Gate
{
    // Sets the flag under the mutex, so a worker between its check and its wait can't miss the
    // change. It notifies after the lock is gone, so the woken worker need not block on it at
    // once.
    void Open()
    {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }

    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    // These counters are atomic because the tests read them from their own thread without taking
    // the mutex.
    std::atomic<int> entered{0};
    std::atomic<int> cancelled{0};
    std::atomic<int> finished{0};
};

/// A transfer stand-in: answers its input once the gate opens, or gives up
/// when cancelled (unless it outlives its owner, like an order).
template <bool Lingering>
class GatedKind : public thread_request
{
public:
    bool OutlivesOwner() const override { return Lingering; }

    // Shared, so that a test can copy the pointer before the run starts and still read the
    // counters after the worker is gone.
    std::shared_ptr<Gate> m_Gate = std::make_shared<Gate>();
    std::string m_Input;

protected:
    void Run() override
    {
        // A local copy keeps this run on one gate for its whole length, whatever becomes of the
        // member.
        const std::shared_ptr<Gate> gate = m_Gate;
        ++gate->entered;
        std::unique_lock lock(gate->mutex);
        // Only Open notifies this condition variable; a cancel sets m_Stop without waking it. The
        // wait therefore ends every 5 ms to look at the flag again. A Lingering worker ignores the
        // flag, so only an open gate lets it out.
        while (!gate->open && !(m_Stop.load() && !Lingering))
            gate->opened.wait_for(lock, std::chrono::milliseconds(5));
        // The gate is tested first: a run that finds it open counts as finished, even if a stop
        // was asked for at the same time.
        if (!gate->open)
        {
            ++gate->cancelled;
            m_Code = 0;
            m_Response = "cancelled";
        }
        else
        {
            ++gate->finished;
            m_Code = 200;
            m_Response = "reply to " + m_Input;
        }
        lock.unlock();
        // Code, response and counters are all written before this call, so whoever sees the run as
        // done finds a complete reply.
        Finish();
    }
};
using Gated = GatedKind<false>;
using Lingering = GatedKind<true>;

struct Reply
{
    int status;
    std::string body;
    // Taken inside the callback, since a look at the state after Poll returns could not tell what
    // the callback itself saw.
    int stateInCallback;
};

TEST(RequestPollerTest, TheReplyReachesItsCallbackOnceWithTheWorkerIdle)
{
    RequestPoller<Gated> poller;
    EXPECT_FALSE(poller.Poll()) << "nothing started";
    poller.Prepare().m_Input = "first";
    std::vector<Reply> replies;
    poller.Start(
        [&](int status, const std::string& body) {
            replies.push_back({status, body, poller.Get().GetState()});
        });
    // The gate is still closed, so the worker can't finish early and these three checks don't
    // depend on timing.
    EXPECT_TRUE(poller.IsBusy());
    EXPECT_FALSE(poller.IsReady());
    EXPECT_FALSE(poller.Poll()) << "not done yet";

    poller.Get().m_Gate->Open();
    // Waits on IsReady, not on Poll, because Poll would already deliver the reply and the next
    // lines count its deliveries.
    ASSERT_TRUE(WaitFor([&] { return poller.IsReady(); }));
    EXPECT_TRUE(poller.Poll());
    EXPECT_FALSE(poller.Poll()) << "delivered once";
    EXPECT_FALSE(poller.IsBusy());
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].status, 200);
    EXPECT_EQ(replies[0].body, "reply to first");
    EXPECT_EQ(replies[0].stateInCallback, thread_request::Idle) << "the callback may start the next request";
}

TEST(RequestPollerTest, TheCallbackMayStartTheNextRequest)
{
    RequestPoller<Gated> poller;
    std::vector<std::string> bodies;
    poller.Prepare().m_Input = "one";
    // Opened once for both runs: the callback opens no gate, so the second request ends only
    // because the same worker still holds this one.
    poller.Get().m_Gate->Open();
    poller.Start(
        [&](int, const std::string& body)
        {
            bodies.push_back(body);
            poller.Prepare().m_Input = "two";
            poller.Start([&](int, const std::string& next) { bodies.push_back(next); });
        });
    ASSERT_TRUE(WaitFor([&] { return poller.Poll(); }));
    // The second wait is for the request started inside the first callback; one successful Poll
    // delivers one reply.
    ASSERT_TRUE(WaitFor([&] { return poller.Poll(); }));
    EXPECT_EQ(bodies, (std::vector<std::string>{"reply to one", "reply to two"}));
}

TEST(RequestPollerTest, ANewRequestDropsTheStaleReplyAndEndsItsRun)
{
    RequestPoller<Gated> poller;
    poller.Prepare().m_Input = "old";
    // Kept aside because the worker gets another gate below, while the old run's counters are
    // still to be read.
    const std::shared_ptr<Gate> oldGate = poller.Get().m_Gate;
    int oldCalls = 0;
    poller.Start([&](int, const std::string&) { ++oldCalls; });
    // Makes sure the old run is inside its wait, so that Prepare has a run in progress to cancel.
    ASSERT_TRUE(WaitFor([&] { return oldGate->entered.load() == 1; }));

    Gated& worker = poller.Prepare(); // cancels, waits, clears
    EXPECT_EQ(oldGate->cancelled.load(), 1) << "the old run is over when Prepare returns";
    EXPECT_EQ(worker.GetState(), thread_request::Idle);
    EXPECT_EQ(worker.m_Code, 0);
    EXPECT_EQ(worker.m_Response, "") << "no stale result is left to read";
    // The old gate was never opened, so the new run would wait on it in vain. The worker is idle
    // here, which is why its fields can be changed without a lock.
    worker.m_Gate = std::make_shared<Gate>();
    worker.m_Gate->Open();
    worker.m_Input = "new";
    std::string reply;
    poller.Start([&](int, const std::string& body) { reply = body; });
    ASSERT_TRUE(WaitFor([&] { return poller.Poll(); }));
    EXPECT_EQ(reply, "reply to new");
    EXPECT_EQ(oldCalls, 0);
}

TEST(RequestPollerTest, ACancelledRunIsNeverReported)
{
    RequestPoller<Gated> poller;
    int calls = 0;
    poller.Prepare();
    const std::shared_ptr<Gate> gate = poller.Get().m_Gate;
    poller.Start([&](int, const std::string&) { ++calls; });
    poller.Cancel();
    // True at once, although the worker may still be in its 5 ms wait: after a cancel the owner no
    // longer counts the run as its own.
    EXPECT_FALSE(poller.IsBusy());
    // Proof that the run has ended: its cancellation was counted.
    ASSERT_TRUE(WaitFor([&] { return gate->cancelled.load() == 1; }));
    EXPECT_FALSE(poller.Poll());
    EXPECT_EQ(calls, 0);
}

TEST(RequestPollerTest, ThePollersEndCancelsAndJoinsItsRun)
{
    // Declared outside the block so that the counters can be read after the poller is destroyed.
    std::shared_ptr<Gate> gate;
    {
        RequestPoller<Gated> poller;
        poller.Prepare();
        gate = poller.Get().m_Gate;
        poller.Start([](int, const std::string&) { ADD_FAILURE() << "no reply after the owner went"; });
        ASSERT_TRUE(WaitFor([&] { return gate->entered.load() == 1; }));
    }
    // Read without WaitFor on purpose: the count must already stand when the destructor returns,
    // which shows that it joined the run.
    EXPECT_EQ(gate->cancelled.load(), 1) << "cancelled and joined before the poller was gone";
}

TEST(RequestPollerTest, AnOrderIsHandedToTheJoinerAndFinishesUncancelled)
{
    // Declared before the poller, so it is destroyed after it and can take over the run the poller
    // leaves behind.
    RequestJoiner joiner;
    std::shared_ptr<Gate> first;
    {
        RequestPoller<Lingering> poller(joiner);
        poller.Prepare();
        first = poller.Get().m_Gate;
        poller.Start([](int, const std::string&) {});
        ASSERT_TRUE(WaitFor([&] { return first->entered.load() == 1; }));

        // A new order while the first is out: the first goes on elsewhere.
        Lingering& next = poller.Prepare();
        EXPECT_NE(next.m_Gate, first) << "a fresh worker";
        next.m_Gate->Open();
        std::string reply;
        next.m_Input = "second";
        poller.Start([&](int, const std::string& body) { reply = body; });
        ASSERT_TRUE(WaitFor([&] { return poller.Poll(); }));
        EXPECT_EQ(reply, "reply to second");
    }
    // Only now may the first end: a poller that had waited for it would hang.
    first->Open();
    // The gate has to be open before this call, because a Lingering run ignores a stop and would
    // otherwise never end.
    joiner.JoinAll();
    EXPECT_EQ(first->finished.load(), 1);
    EXPECT_EQ(first->cancelled.load(), 0);
}
} // namespace
