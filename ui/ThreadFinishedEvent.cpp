/*
 * Gives wx the event type, run-time class and copying that an int-carrying event needs.
 */
#include "ui/ThreadFinishedEvent.h"

wxDEFINE_EVENT(EVT_THREAD_FINISHED, ThreadFinishedEvent);
wxIMPLEMENT_DYNAMIC_CLASS(ThreadFinishedEvent, wxEvent);

ThreadFinishedEvent::ThreadFinishedEvent() : wxEvent(0, EVT_THREAD_FINISHED) {}

ThreadFinishedEvent::ThreadFinishedEvent(int value) : wxEvent(0, EVT_THREAD_FINISHED), m_Value(value) {}

wxEvent* ThreadFinishedEvent::Clone() const
{
    // wxPostEvent queues such a copy, and wx deletes it after dispatch.
    return new ThreadFinishedEvent(*this);
}
