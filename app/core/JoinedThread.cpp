#include "app/core/JoinedThread.h"

#include <system_error>
#include <thread>

void RunOnJoinedThread(const std::function<void()>& work)
{
    std::thread thread;
    try
    {
        thread = std::thread(work);
    }
    catch (const std::system_error&)
    {
        // Out of threads: the loader's work still has to be done, and the
        // caller waits for it either way.
        work();
        return;
    }
    thread.join();
}
