/*
 * Checks that WorkerThread runs its jobs in order on a single thread, finishes the queue on Stop
 * and frees a job before it reports idle. Jobs write to plain containers without a lock; the tests
 * read them only after WaitIdle, which has to make those writes visible.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/WorkerThread.h"

namespace
{
/// Holds a job until the test opens it.
class Latch
{
public:
    void Open()
    {
        {
            const std::lock_guard lock(m_Mutex);
            m_Open = true;
        }
        m_Opened.notify_all();
    }
    // The flag is tested under the lock, so an Open that came before the Wait is not missed.
    void Wait()
    {
        std::unique_lock lock(m_Mutex);
        m_Opened.wait(lock, [this] { return m_Open; });
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Opened;
    bool m_Open = false;
};
} // namespace

TEST(WorkerThreadTest, JobsRunInOrderOnOneThreadThatOutlivesEachJob)
{
    WorkerThread worker;
    EXPECT_TRUE(worker.IsIdle());
    std::vector<int> order;
    std::set<std::thread::id> threads;
    for (int job = 0; job < 50; ++job)
    {
        // The job number is captured by value, as the loop has moved on by the time the job runs.
        ASSERT_TRUE(worker.Post(
            [&, job]
            {
                order.push_back(job);
                threads.insert(std::this_thread::get_id());
            }));
        if (job % 10 == 0)
            worker.WaitIdle(); // the thread waits between jobs, it does not end
    }
    worker.WaitIdle();
    ASSERT_EQ(order.size(), 50u);
    for (int job = 0; job < 50; ++job)
        EXPECT_EQ(order[static_cast<std::size_t>(job)], job);
    EXPECT_EQ(threads.size(), 1u) << "one thread for every job";
    EXPECT_EQ(threads.count(std::this_thread::get_id()), 0u);
}

TEST(WorkerThreadTest, StopRunsWhatIsQueuedAndJoins)
{
    Latch latch;
    std::atomic<int> ran{0};
    WorkerThread worker;
    // Holds the worker, so the second job is surely still queued at the idle check below.
    worker.Post(
        [&]
        {
            latch.Wait();
            ++ran;
        });
    worker.Post([&] { ++ran; });
    EXPECT_FALSE(worker.IsIdle());
    // Stop blocks this thread until the held job ends, so another thread has to open the latch.
    std::thread opener([&] { latch.Open(); });
    worker.Stop();
    opener.join();
    EXPECT_EQ(ran.load(), 2) << "a posted job is never dropped";
    EXPECT_TRUE(worker.IsIdle());

    // A post after a stop gets a thread again.
    ASSERT_TRUE(worker.Post([&] { ++ran; }));
    worker.WaitIdle();
    EXPECT_EQ(ran.load(), 3);
}

TEST(WorkerThreadTest, AJobsCapturesGoBeforeTheOwnerSeesItIdle)
{
    WorkerThread worker;
    // After the moves the job holds the only reference, so the weak pointer expires exactly when
    // the job object is destroyed, not when its body returns.
    auto token = std::make_shared<int>(1);
    const std::weak_ptr<int> watch = token;
    worker.Post([token = std::move(token)] { (void)token; });
    worker.WaitIdle();
    EXPECT_TRUE(watch.expired());
}
