#include "bench/GuiBench.h"

#include <ctime>

#include <wx/app.h>

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Pump()
{
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending())
        wxTheApp->Dispatch();
    // As the event loop does between two events: the idle handlers run
    // again while one of them asks for more (bounded, should one always ask).
    for (int round = 0; round < 10000 && wxTheApp->ProcessIdle(); ++round)
    {
    }
}
