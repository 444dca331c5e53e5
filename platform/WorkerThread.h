#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

/// The one way the program runs work off the GUI thread: a long-lived thread
/// owned by one object (a request worker, a grid's refresh, the loading after
/// a login), which runs that owner's jobs one after another.
///
/// The thread starts with the first job and then waits for the next, so an
/// owner that never posts costs no thread, and one that posts every tick or
/// every request costs one thread in all. A job publishes its result into
/// its owner's memory (atomics, or fields read after an atomic done flag),
/// which the owner polls from its thread; a job never touches a window.
///
/// Stop() (and the destructor) runs the jobs already posted, then ends and
/// joins the thread: nothing is ever detached. An owner makes its jobs end
/// quickly first (a stop flag its transfers check). Post, WaitIdle and Stop
/// are for the owner's thread, never for a job on this thread. A job must
/// not throw: it reports a failure in what it publishes.
class WorkerThread
{
public:
    WorkerThread() = default;
    /// Stop().
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Queues `job` behind the ones posted before; starts the thread when
    /// there is none. False (the job is dropped) when no thread could be
    /// started.
    bool Post(std::function<void()> job);
    /// Waits until every job posted so far has run; the thread stays.
    void WaitIdle();
    /// Runs what is queued, ends the thread and joins it. A later Post starts
    /// a new thread.
    void Stop();
    /// True while no job is queued or running.
    bool IsIdle() const;

private:
    void Loop();

    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;
    std::deque<std::function<void()>> m_Jobs;
    bool m_Running = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};
