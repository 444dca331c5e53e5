#pragma once

#include <wx/event.h>
#include <wx/eventfilter.h>
#include <wx/timer.h>

/// Counts the ticks one timer delivers while this lives: an event filter
/// sees them before any handler does. A test proves with it that a reply
/// was shown, or a command sent, without that timer's help.
/// GUI thread only.
class TimerTicks : public wxEventFilter
{
public:
    /// The timer of `owner` with id `id`.
    TimerTicks(const wxEvtHandler& owner, int id) : m_Owner(owner), m_Id(id)
    {
        wxEvtHandler::AddFilter(this);
    }
    ~TimerTicks() override { wxEvtHandler::RemoveFilter(this); }
    TimerTicks(const TimerTicks&) = delete;
    TimerTicks& operator=(const TimerTicks&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_TIMER && event.GetId() == m_Id &&
            static_cast<wxTimerEvent&>(event).GetTimer().GetOwner() == &m_Owner)
            ++m_Count;
        return Event_Skip;
    }

    int Count() const { return m_Count; }

private:
    const wxEvtHandler& m_Owner;
    const int m_Id;
    int m_Count = 0;
};
