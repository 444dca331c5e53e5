#include "ui/core/StepSequence.h"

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
    for (std::size_t step = 0; step < m_Steps.size() && !m_Stop.load(); ++step)
    {
        m_Step = static_cast<int>(step);
        m_Steps[step].run(m_Stop);
        // A step cut short by the stop flag did not run to its end.
        if (!m_Stop.load())
            ++m_Completed;
    }
    m_Code = m_Completed.load();
    Finish();
}

void StepSequence::OnFailure(const std::string& error)
{
    m_Code = m_Completed.load();
    m_Response = error;
}
