#include "ui/core/StepSequence.h"

#include <exception>
#include <utility>

void StepSequence::SetSteps(std::vector<WorkStep> steps)
{
    m_Steps = std::move(steps);
    m_Step = -1;
    m_Completed = 0;
}

std::string StepSequence::GetLabel(int step) const
{
    if (step < 0 || step >= GetStepCount())
        return {};
    return m_Steps[static_cast<std::size_t>(step)].label;
}

void StepSequence::Run()
{
    m_Step = -1;
    m_Completed = 0;
    m_Response.clear();
    m_Failures.clear();
    for (std::size_t step = 0; step < m_Steps.size() && !m_Stop.load(); ++step)
    {
        m_Step = static_cast<int>(step);
        // The steps load separate lists: one that breaks (a reply the
        // memory cannot hold, a disk that is full) leaves the others to load.
        try
        {
            m_Steps[step].run(m_Stop);
        }
        catch (const std::exception& error)
        {
            NoteFailure(step, error.what());
            continue;
        }
        catch (...)
        {
            NoteFailure(step, "unknown error");
            continue;
        }
        // A step cut short by the stop flag did not run to its end.
        if (!m_Stop.load())
            ++m_Completed;
    }
    m_Code = m_Completed.load();
    Finish();
}

void StepSequence::NoteFailure(std::size_t step, const std::string& error)
{
    m_Failures.push_back({m_Steps[step].label, error});
    if (!m_Response.empty())
        m_Response += '\n';
    m_Response += m_Steps[step].label + ": " + error;
}

void StepSequence::OnFailure(const std::string& error)
{
    m_Code = m_Completed.load();
    m_Response = error;
}
