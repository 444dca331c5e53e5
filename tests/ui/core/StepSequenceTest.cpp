// Steps on one worker: in order, cancellable between and inside steps.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"
#include "transport/OwnedRequest.h"
#include "ui/core/StepSequence.h"

namespace
{
using thread_wrapper::thread_request;

// Done is also the state after a cancel or a failed step, so the tests read m_Code to learn how
// many steps ran to their end.
bool Done(const StepSequence& sequence)
{
    return sequence.GetState() == thread_request::Done;
}

TEST(StepSequenceTest, StepsRunInOrderOnTheWorkerAndCountAsTheyEnd)
{
    OwnedRequest<StepSequence> sequence;
    // Plain vectors are enough: only the worker writes them, and the test reads them after the
    // sequence is Done.
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    std::vector<WorkStep> steps;
    for (const char* name : {"accounts", "stocks", "brokers"})
        steps.push_back({name, [&ran, &threads, name](const std::atomic<bool>&)
                         {
                             ran.push_back(name);
                             threads.push_back(std::this_thread::get_id());
                         }});
    sequence->SetSteps(std::move(steps));
    EXPECT_EQ(sequence->GetStepCount(), 3);
    EXPECT_EQ(sequence->GetLabel(1), "stocks");
    // An index past the last step gives an empty label instead of reading outside the list.
    EXPECT_EQ(sequence->GetLabel(3), "");
    // No step has begun yet; -1 keeps this apart from step 0.
    EXPECT_EQ(sequence->GetStep(), -1);
    ASSERT_TRUE(sequence->Start());
    ASSERT_TRUE(WaitFor([&] { return Done(*sequence); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"accounts", "stocks", "brokers"}));
    EXPECT_EQ(sequence->m_Code, 3) << "every step ran to its end";
    // Still the index of the last step after the run, one less than the count in m_Code.
    EXPECT_EQ(sequence->GetStep(), 2);
    ASSERT_EQ(threads.size(), 3u);
    EXPECT_EQ(threads[0], threads[2]);
    // The steps must not run on the thread that called Start.
    EXPECT_NE(threads[0], std::this_thread::get_id());
}

TEST(StepSequenceTest, ACancelStopsTheStepInProgressAndStartsNoOther)
{
    OwnedRequest<StepSequence> sequence;
    // Atomic, as the test polls it while the step is still running. thirdRan can be plain because
    // it is read only after CancelAndWait.
    std::atomic<bool> inSecond{false};
    std::atomic<bool> secondSawStop{false};
    bool thirdRan = false;
    sequence->SetSteps({
        {"first",
         [](const std::atomic<bool>&) {
         }},
        {"second",
         [&](const std::atomic<bool>& stop)
         {
             inSecond = true;
             // As a transfer does: it ends when the flag is set.
             while (!stop.load())
                 std::this_thread::sleep_for(std::chrono::milliseconds(1));
             secondSawStop = true;
         }},
        {"third",
         [&](const std::atomic<bool>&)
         {
             thirdRan = true;
         }},
    });
    ASSERT_TRUE(sequence->Start());
    // Cancelling before the second step has begun would test the gap between steps instead of a
    // step in progress.
    ASSERT_TRUE(WaitFor([&] { return inSecond.load(); }));
    EXPECT_EQ(sequence->GetStep(), 1) << "the owner sees which step runs";
    sequence->CancelAndWait();
    EXPECT_TRUE(Done(*sequence));
    EXPECT_TRUE(secondSawStop);
    EXPECT_FALSE(thirdRan);
    // The second step returned normally, but only after the stop was set, so it isn't counted.
    EXPECT_EQ(sequence->m_Code, 1) << "only the first ran to its end";
}

TEST(StepSequenceTest, AStepThatThrowsIsNamedAndTheStepsAfterItStillRun)
{
    OwnedRequest<StepSequence> sequence;
    bool afterRan = false;
    sequence->SetSteps({
        {"good",
         [](const std::atomic<bool>&) {
         }},
        {"bad",
         [](const std::atomic<bool>&)
         {
             // Thrown on the worker thread, where an exception that nobody catches would end the
             // whole program.
             throw std::runtime_error("out of memory");
         }},
        {"after",
         [&](const std::atomic<bool>&)
         {
             afterRan = true;
         }},
    });
    ASSERT_TRUE(sequence->Start());
    ASSERT_TRUE(WaitFor([&] { return Done(*sequence); }));
    EXPECT_TRUE(afterRan);
    EXPECT_EQ(sequence->m_Code, 2) << "the steps that ran to their end";
    // Built from the step's label and the exception's text, the same two parts that GetFailures
    // keeps separately.
    EXPECT_EQ(sequence->m_Response, "bad: out of memory");
    // An ASSERT, since the lines below index the first failure.
    ASSERT_EQ(sequence->GetFailures().size(), 1u);
    EXPECT_EQ(sequence->GetFailures()[0].label, "bad");
    EXPECT_EQ(sequence->GetFailures()[0].error, "out of memory");
}
} // namespace
