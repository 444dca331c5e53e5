#pragma once

#include <wx/event.h>

/// A worker's end, carried as one int. Kept for the form of the program's
/// custom events; nothing sends or handles one. Its type EVT_THREAD_FINISHED
/// is made once at start-up; wx knows the class by the name "ThreadFinishedEvent".
class ThreadFinishedEvent : public wxEvent
{
public:
    /// Type EVT_THREAD_FINISHED, id 0, no event object, value 0.
    ThreadFinishedEvent();
    explicit ThreadFinishedEvent(int value);

    int GetValue() const { return m_Value; }
    void SetValue(int value) { m_Value = value; }

    /// A copy with the value and the standard event fields.
    wxEvent* Clone() const override;

private:
    int m_Value = 0;

    wxDECLARE_DYNAMIC_CLASS(ThreadFinishedEvent);
};

wxDECLARE_EVENT(EVT_THREAD_FINISHED, ThreadFinishedEvent);
