#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "transport/thread_request.h"

namespace
{
using thread_wrapper::thread_request;

/// A kind whose body waits until the test lets it finish.
class GatedRequest : public thread_request
{
public:
    ~GatedRequest() override
    {
        Open();
        Join();
    }

    void Open()
    {
        {
            const std::lock_guard lock(m_Mutex);
            m_Open = true;
        }
        m_Gate.notify_all();
    }

    int m_Runs = 0;

protected:
    void Run() override
    {
        std::unique_lock lock(m_Mutex);
        m_Gate.wait(lock, [this] { return m_Open; });
        m_Open = false;
        ++m_Runs;
        m_Code = 200 + m_Runs;
        m_Response = "run " + std::to_string(m_Runs);
        lock.unlock();
        Finish();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Gate;
    bool m_Open = false;
};

void WaitForDone(const thread_request& request)
{
    while (request.GetState() == thread_request::Running)
        std::this_thread::yield();
}

TEST(ThreadRequestTest, ANewRequestIsIdleAndCannotBeFinished)
{
    GatedRequest request;
    EXPECT_EQ(request.GetState(), 0);
    EXPECT_EQ(request.m_Code, 0);
    EXPECT_EQ(request.m_Response, "");
    EXPECT_FALSE(request.TryFinish());
    EXPECT_EQ(request.GetState(), 0);
}

TEST(ThreadRequestTest, StartIsRefusedWhileRunningAndTryFinishReturnsToIdle)
{
    GatedRequest request;
    ASSERT_TRUE(request.Start());
    EXPECT_EQ(request.GetState(), 1);
    EXPECT_FALSE(request.Start()) << "a second start while running must be refused";
    EXPECT_FALSE(request.TryFinish()) << "a running request cannot be finished";
    EXPECT_EQ(request.GetState(), 1);

    request.Open();
    WaitForDone(request);
    EXPECT_EQ(request.GetState(), 2);
    EXPECT_EQ(request.m_Code, 201);
    EXPECT_EQ(request.m_Response, "run 1");
    EXPECT_TRUE(request.TryFinish());
    EXPECT_EQ(request.GetState(), 0);
    EXPECT_EQ(request.m_Runs, 1) << "the refused start made no run";
}

TEST(ThreadRequestTest, ADoneRequestStartsAgainWithoutTryFinish)
{
    GatedRequest request;
    ASSERT_TRUE(request.Start());
    request.Open();
    WaitForDone(request);
    ASSERT_TRUE(request.Start()) << "the finished run is joined by the next start";
    request.Open();
    WaitForDone(request);
    EXPECT_EQ(request.m_Response, "run 2");
    EXPECT_TRUE(request.TryFinish());
}

TEST(ThreadRequestTest, AKindWithoutABodyIsDoneAtOnceWithCodeZeroAndKeepsItsText)
{
    thread_request request;
    request.m_Code = 7;
    request.m_Response = "previous";
    ASSERT_TRUE(request.Start());
    WaitForDone(request);
    EXPECT_EQ(request.GetState(), 2);
    EXPECT_EQ(request.m_Code, 0);
    EXPECT_EQ(request.m_Response, "previous");
    EXPECT_TRUE(request.TryFinish());
}

TEST(ThreadRequestTest, AnOwnerMayCompleteAnIdleRequestItself)
{
    for (const int done : {2, 3})
    {
        thread_request request;
        request.m_Response = "true";
        request.m_State.store(done);
        EXPECT_TRUE(request.TryFinish()) << "state " << done;
        EXPECT_EQ(request.GetState(), 0);
        EXPECT_EQ(request.m_Response, "true");
    }
}
} // namespace
