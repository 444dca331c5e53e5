#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "transport/thread_request.h"

/// One step of a StepSequence: what the user is told while it runs, and the
/// work, which gets the sequence's stop flag to hand to its transfers.
struct WorkStep
{
    std::string label;
    std::function<void(const std::atomic<bool>& stop)> run;
};

/// A request kind whose run is a list of steps done one after another on the
/// worker: the loading after a login, the banner list and its pictures, the
/// logout when the program ends. Owners hold it like any request worker
/// (PolledRequest) and read the step in progress from the GUI thread to show it.
///
/// Cancel() (or the owner's going) stops the sequence: the step in progress
/// gets the stop flag, so its transfer ends at once, and no later step
/// starts. A step that throws ends only itself: the steps after it still
/// run, and GetFailures() names it with its error. m_Code is the number of
/// steps that ran to their end (all of them: GetStepCount()); m_Response
/// says every failed step, one a line ("<label>: <error>").
/// Steps touch no window: they publish into the engine's concerns or into
/// memory their owner reads after the run.
class StepSequence : public thread_wrapper::thread_request
{
public:
    /// Owner thread, while idle: the steps of the next run.
    void SetSteps(std::vector<WorkStep> steps);
    /// Owner thread: the number of steps set.
    int GetStepCount() const { return static_cast<int>(m_Steps.size()); }
    /// Owner thread: the label of step `step` ("" out of range).
    std::string GetLabel(int step) const;
    /// Any thread: the step running or last begun, -1 before the first.
    int GetStep() const { return m_Step.load(); }

    /// A step that threw: its label and what it threw.
    struct Failure
    {
        std::string label;
        std::string error;
    };
    /// Owner thread, after the run: the steps that threw, in their order.
    const std::vector<Failure>& GetFailures() const { return m_Failures; }

protected:
    void Run() override;
    void OnFailure(const std::string& error) override;

private:
    void NoteFailure(std::size_t step, const std::string& error);

    std::vector<WorkStep> m_Steps;
    std::vector<Failure> m_Failures;
    std::atomic<int> m_Step{-1};
    std::atomic<int> m_Completed{0};
};
