// A window's request on its own timer: the reply arrives through the event
// loop once, progress ticks come while it runs, and a window that goes early
// leaves no run behind.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/GuiTestHelpers.h"
#include "transport/RequestJoiner.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

namespace
{
struct Flags
{
    std::atomic<bool> release{false};
    std::atomic<bool> sawStop{false};
};

/// Two steps; the second waits for the test (or a cancel).
std::vector<WorkStep> Steps(const std::shared_ptr<Flags>& flags)
{
    return {{"quick",
             [](const std::atomic<bool>&) {
             }},
            {"slow", [flags](const std::atomic<bool>& stop)
             {
                 while (!flags->release && !stop)
                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                 flags->sawStop = stop.load();
             }}};
}

/// An interval no test waits for: a reply that arrives came by the wake-up.
constexpr int NeverPolls = 3600 * 1000;

/// Waits, without running the event loop, until the worker has published.
template <class Worker>
bool WorkerDone(const PolledRequest<Worker>& request)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (request.Get().GetState() != thread_wrapper::thread_request::Done)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// An order-like kind: never cut short, ends when the test says so.
class HeldOrder : public thread_wrapper::thread_request
{
public:
    bool OutlivesOwner() const override { return true; }
    std::shared_ptr<Flags> m_Flags;

protected:
    void Run() override
    {
        while (!m_Flags->release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_Code = 200;
        Finish();
    }
};

TEST(PolledRequestTest, TheReplyComesThroughTheEventLoopOnceWithProgressMeanwhile)
{
    const auto flags = std::make_shared<Flags>();
    PolledRequest<StepSequence> request(20);
    request.Prepare().SetSteps(Steps(flags));
    std::vector<int> replies;
    std::vector<int> stepsSeen;
    request.Start([&](int status, const std::string&) { replies.push_back(status); },
                  [&] { stepsSeen.push_back(request.Get().GetStep()); });
    EXPECT_TRUE(request.IsBusy());
    ASSERT_TRUE(PumpUntil([&] { return !stepsSeen.empty() && stepsSeen.back() == 1; }))
        << "the poll ticks while the run is out";
    EXPECT_TRUE(replies.empty());

    flags->release = true;
    ASSERT_TRUE(PumpUntil([&] { return !replies.empty(); }));
    PumpEvents(5);
    EXPECT_EQ(replies, std::vector<int>{2}) << "both steps ran, reported once";
    EXPECT_FALSE(request.IsBusy());
}

TEST(PolledRequestTest, ACancelledOrAbandonedRunNeverCallsBack)
{
    const auto flags = std::make_shared<Flags>();
    int calls = 0;
    {
        PolledRequest<StepSequence> request(20);
        request.Prepare().SetSteps(Steps(flags));
        request.Start([&](int, const std::string&) { ++calls; });
        ASSERT_TRUE(PumpUntil([&] { return request.Get().GetStep() == 1; }));
        request.Cancel();
        EXPECT_FALSE(request.IsBusy());
        PumpEvents(5);

        // Started again, then abandoned with its window.
        request.Prepare().SetSteps(Steps(flags));
        EXPECT_TRUE(flags->sawStop) << "the next request ended the cancelled run first";
        flags->sawStop = false;
        request.Start([&](int, const std::string&) { ++calls; });
        ASSERT_TRUE(PumpUntil([&] { return request.Get().GetStep() == 1; }));
    }
    EXPECT_TRUE(flags->sawStop) << "the going window cancelled and joined its run";
    PumpEvents(5);
    EXPECT_EQ(calls, 0);
}

TEST(PolledRequestTest, AFinishedRunWakesItsPollerOnTheGuiThreadOncePerStart)
{
    const std::thread::id gui = std::this_thread::get_id();
    PolledRequest<StepSequence> request(NeverPolls);
    const std::vector<WorkStep> quick{{"quick", [](const std::atomic<bool>&) {
                                       }}};
    std::vector<int> replies;
    bool onGui = true;
    request.Prepare().SetSteps(quick);
    request.Start(
        [&](int status, const std::string&)
        {
            onGui = onGui && std::this_thread::get_id() == gui;
            replies.push_back(status);
            // The next run on the same worker, started from the callback:
            // the first run's wake-up must not deliver it twice or early.
            if (replies.size() == 1)
            {
                request.Prepare().SetSteps({quick.front(), quick.front()});
                request.Start([&](int next, const std::string&) { replies.push_back(10 + next); });
            }
        });
    ASSERT_TRUE(WorkerDone(request));
    EXPECT_TRUE(replies.empty()) << "the reply waits for the event loop";

    ASSERT_TRUE(PumpUntil([&] { return replies.size() == 2; })) << "delivered without the poll timer";
    PumpEvents(5);
    EXPECT_EQ(replies, (std::vector<int>{1, 12}));
    EXPECT_TRUE(onGui);
    EXPECT_FALSE(request.IsBusy());
}

TEST(PolledRequestTest, AWakeUpAfterTheOwnerWentCallsNothing)
{
    int calls = 0;
    {
        // Done, its wake-up queued, then the owner goes before the loop runs.
        PolledRequest<StepSequence> request(NeverPolls);
        request.Prepare().SetSteps({{"quick", [](const std::atomic<bool>&) {
                                     }}});
        request.Start([&](int, const std::string&) { ++calls; });
        ASSERT_TRUE(WorkerDone(request));
    }
    PumpEvents(5);
    EXPECT_EQ(calls, 0);

    // An order handed to the joiner finishes long after its owner went.
    const auto flags = std::make_shared<Flags>();
    RequestJoiner joiner;
    {
        PolledRequest<HeldOrder> request(joiner, NeverPolls);
        request.Prepare().m_Flags = flags;
        request.Start([&](int, const std::string&) { ++calls; });
    }
    flags->release = true;
    joiner.JoinAll();
    PumpEvents(5);
    EXPECT_EQ(calls, 0);
}
} // namespace
