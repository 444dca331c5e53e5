#include "transport/RequestJoiner.h"

#include <algorithm>
#include <exception>
#include <iterator>

RequestJoiner::~RequestJoiner()
{
    JoinAll();
}

void RequestJoiner::Adopt(std::unique_ptr<thread_wrapper::thread_request> worker) noexcept
{
    std::vector<Worker> finished;
    try
    {
        const std::lock_guard lock(m_Mutex);
        const auto running =
            std::stable_partition(m_Workers.begin(), m_Workers.end(),
                                  [](const Worker& adopted)
                                  { return adopted->GetState() == thread_wrapper::thread_request::Running; });
        finished.assign(std::make_move_iterator(running), std::make_move_iterator(m_Workers.end()));
        m_Workers.erase(running, m_Workers.end());
        m_Workers.push_back(std::move(worker));
    }
    catch (const std::exception&)
    {
        // Out of memory: waiting here for the run to end is still better than
        // releasing a worker whose body runs.
    }
    // A finished body has at most its locals left to release, so these joins
    // are short; they still happen outside the lock.
    for (Worker& done : finished)
    {
        if (done)
            Release(done);
    }
    if (worker)
        Release(worker);
}

void RequestJoiner::JoinAll()
{
    for (;;)
    {
        std::vector<Worker> workers;
        {
            const std::lock_guard lock(m_Mutex);
            workers.swap(m_Workers);
        }
        if (workers.empty())
            return;
        for (Worker& worker : workers)
            Release(worker);
    }
}

void RequestJoiner::Release(Worker& worker)
{
    // Joined before the worker's own destructor runs: the body may still read
    // the fields of the most derived class.
    worker->JoinThread();
    worker.reset();
}
