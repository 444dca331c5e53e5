#include "tests/support/GuiThreadAnswer.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <wx/app.h>

GuiThreadAnswer::GuiThreadAnswer(std::function<void(GuiThreadAnswer&)> onTick,
                                 std::chrono::milliseconds period)
    : m_OnTick(std::move(onTick)), m_Period(period), m_Last(Clock::now()),
      m_Posted(std::make_shared<Clock::duration>())
{
    m_Timer.Bind(wxEVT_TIMER, &GuiThreadAnswer::OnTick, this);
    m_Timer.Start(static_cast<int>(period.count()));
}

GuiThreadAnswer::~GuiThreadAnswer()
{
    Stop();
    m_Timer.Unbind(wxEVT_TIMER, &GuiThreadAnswer::OnTick, this);
}

void GuiThreadAnswer::Stop()
{
    m_Timer.Stop();
    m_LongestPosted = std::max(m_LongestPosted, *m_Posted);
}

void GuiThreadAnswer::Post()
{
    wxTheApp->CallAfter([posted = m_Posted, at = Clock::now()]
                        { *posted = std::max(*posted, Clock::now() - at); });
}

void GuiThreadAnswer::OnTick(wxTimerEvent& /*event*/)
{
    const Clock::time_point now = Clock::now();
    m_LongestTick = std::max(m_LongestTick, now - m_Last - Clock::duration(m_Period));
    m_Last = now;
    m_LongestPosted = std::max(m_LongestPosted, *m_Posted);
    if (m_OnTick)
        m_OnTick(*this);
}
