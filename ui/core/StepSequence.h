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
/// starts. m_Code is the number of steps that ran to their end (all of them:
/// GetStepCount()); after a step that threw, m_Response holds its error.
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

protected:
    void Run() override;
    void OnFailure(const std::string& error) override;

private:
    std::vector<WorkStep> m_Steps;
    std::atomic<int> m_Step{-1};
    std::atomic<int> m_Completed{0};
};
