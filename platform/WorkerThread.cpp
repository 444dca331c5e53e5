/*
 * Runs queued jobs in order on one thread that Post starts on demand. One mutex guards the queue
 * and both flags. m_Wake tells Loop of a job or a stop; m_Idle tells WaitIdle that the queue has
 * drained.
 */
#include "platform/WorkerThread.h"

#include <system_error>
#include <utility>

WorkerThread::~WorkerThread()
{
    Stop();
}

bool WorkerThread::Post(std::function<void()> job)
{
    std::unique_lock lock(m_Mutex);
    m_Jobs.push_back(std::move(job));
    if (!m_Thread.joinable())
    {
        m_Stopping = false;
        try
        {
            m_Thread = std::thread(&WorkerThread::Loop, this);
        }
        catch (const std::system_error&)
        {
            // The lock is held since the push, so the last entry is still this job.
            m_Jobs.pop_back();
            return false;
        }
    }
    lock.unlock();
    m_Wake.notify_one();
    return true;
}

void WorkerThread::WaitIdle()
{
    std::unique_lock lock(m_Mutex);
    m_Idle.wait(lock, [this] { return m_Jobs.empty() && !m_Running; });
}

void WorkerThread::Stop()
{
    {
        const std::lock_guard lock(m_Mutex);
        if (!m_Thread.joinable())
            return;
        m_Stopping = true;
    }
    m_Wake.notify_one();
    // Joined without the lock, which Loop needs to finish the queue.
    m_Thread.join();
    const std::lock_guard lock(m_Mutex);
    m_Thread = std::thread();
    m_Stopping = false;
}

bool WorkerThread::IsIdle() const
{
    const std::lock_guard lock(m_Mutex);
    return m_Jobs.empty() && !m_Running;
}

void WorkerThread::Loop()
{
    std::unique_lock lock(m_Mutex);
    for (;;)
    {
        m_Wake.wait(lock, [this] { return !m_Jobs.empty() || m_Stopping; });
        // Empty here means stopping: jobs still queued run first.
        if (m_Jobs.empty())
            return;
        std::function<void()> job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        // Set under the lock that took the job, so an emptied queue never looks idle while that
        // job runs.
        m_Running = true;
        lock.unlock();
        job();
        // The job's captures go before the owner can see it idle: they may
        // refer to what the owner frees next.
        job = nullptr;
        lock.lock();
        m_Running = false;
        if (m_Jobs.empty())
            m_Idle.notify_all();
    }
}
