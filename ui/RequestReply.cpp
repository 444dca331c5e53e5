/*
 * Hands over a finished worker's result, stopping the timer first and copying status and reply
 * before TryFinish releases the worker.
 */
#include "ui/RequestReply.h"

#include <wx/timer.h>

bool TakeRequestReply(thread_wrapper::thread_request& worker, wxTimer& timer, int& status, std::string& body)
{
    const int state = worker.GetState();
    if (state != thread_wrapper::thread_request::Done && state != thread_wrapper::thread_request::DoneAlt)
        return false;
    timer.Stop();
    status = worker.m_Code;
    body = worker.m_Response;
    worker.TryFinish();
    return true;
}
