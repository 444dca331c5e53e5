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
} // namespace
