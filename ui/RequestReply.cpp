#include "RequestReply.h"

#include <wx/timer.h>

bool TakeRequestReply(thread_wrapper::thread_request& worker, wxTimer& timer, int& status, std::string& body)
{
    if (worker.GetState() == thread_wrapper::thread_request::Running)
        return false;
    timer.Stop();
    status = worker.m_Code;
    body = worker.m_Response;
    worker.TryFinish();
    return true;
}
