#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "transport/OwnedRequest.h"
#include "transport/RequestJoiner.h"
#include "transport/thread_request.h"

namespace
{
using thread_wrapper::thread_request;

/// A kind whose body waits until the test lets it finish, or until it is
/// cancelled, as a transfer does.
class GatedRequest : public thread_request
{
public:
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
        // Cancel() sets a flag and notifies nobody: look at it between short waits.
        while (!m_Open && !m_Stop.load())
            m_Gate.wait_for(lock, std::chrono::milliseconds(5));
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

/// A kind with a field of its own that its body still reads after a
/// cancellation, and without a destructor that joins: it records the state in
/// which its own destructor found it.
class ProbedRequest : public thread_request
{
public:
    ~ProbedRequest() override
    {
        if (m_StateAtDestruction != nullptr)
            *m_StateAtDestruction = GetState();
    }

    int* m_StateAtDestruction = nullptr;
    std::string m_Trace;

protected:
    void Run() override
    {
        while (!m_Stop.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_Trace += "cancelled";
        Finish();
    }
};

/// Where a kind that outlives its owner waits, and what it saw: shared with
/// the test, because the owner (and the test's access to the worker) is gone
/// before the body ends.
struct Gate
{
    void Open()
    {
        {
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }

    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    bool finished = false;
    bool cancelled = false;
};

/// A kind that must not be cut short once started, like an order.
class LingeringRequest : public thread_request
{
public:
    bool OutlivesOwner() const override { return true; }

    std::shared_ptr<Gate> m_Gate;

protected:
    void Run() override
    {
        {
            std::unique_lock lock(m_Gate->mutex);
            // Bounded, so that an owner that wrongly waited for this run fails
            // the test instead of hanging it.
            m_Gate->opened.wait_for(lock, std::chrono::seconds(20), [this] { return m_Gate->open; });
            m_Gate->finished = m_Gate->open;
            m_Gate->cancelled = m_Stop.load();
        }
        m_Response = "finished";
        Finish();
    }
};

/// Records the thread each run ran on.
class ThreadProbe : public thread_request
{
public:
    std::vector<std::thread::id> m_Threads;

protected:
    void Run() override
    {
        m_Threads.push_back(std::this_thread::get_id());
        Finish();
    }
};

/// A form request whose body throws before it sends anything.
class ThrowingPost : public thread_wrapper::postrequest_thread
{
protected:
    void Run() override { throw std::runtime_error("no memory left"); }
};

void WaitForDone(const thread_request& request)
{
    while (request.GetState() == thread_request::Running)
        std::this_thread::yield();
}

TEST(ThreadRequestTest, ANewRequestIsIdleAndCannotBeFinished)
{
    OwnedRequest<GatedRequest> request;
    EXPECT_EQ(request->GetState(), 0);
    EXPECT_EQ(request->m_Code, 0);
    EXPECT_EQ(request->m_Response, "");
    EXPECT_FALSE(request->TryFinish());
    EXPECT_EQ(request->GetState(), 0);
}

TEST(ThreadRequestTest, StartIsRefusedWhileRunningAndTryFinishReturnsToIdle)
{
    OwnedRequest<GatedRequest> request;
    ASSERT_TRUE(request->Start());
    EXPECT_EQ(request->GetState(), 1);
    EXPECT_FALSE(request->Start()) << "a second start while running must be refused";
    EXPECT_FALSE(request->TryFinish()) << "a running request cannot be finished";
    EXPECT_EQ(request->GetState(), 1);

    request->Open();
    WaitForDone(*request);
    EXPECT_EQ(request->GetState(), 2);
    EXPECT_EQ(request->m_Code, 201);
    EXPECT_EQ(request->m_Response, "run 1");
    EXPECT_TRUE(request->TryFinish());
    EXPECT_EQ(request->GetState(), 0);
    EXPECT_EQ(request->m_Runs, 1) << "the refused start made no run";
}

TEST(ThreadRequestTest, ADoneRequestStartsAgainWithoutTryFinish)
{
    OwnedRequest<GatedRequest> request;
    ASSERT_TRUE(request->Start());
    request->Open();
    WaitForDone(*request);
    ASSERT_TRUE(request->Start()) << "the finished run is joined by the next start";
    request->Open();
    WaitForDone(*request);
    EXPECT_EQ(request->m_Response, "run 2");
    EXPECT_TRUE(request->TryFinish());
}

TEST(ThreadRequestTest, EveryRunOfOneRequestRunsOnItsOneWorkerThread)
{
    OwnedRequest<ThreadProbe> request;
    for (int run = 0; run < 20; ++run)
    {
        ASSERT_TRUE(request->Start());
        WaitForDone(*request);
        if (run % 2 == 0)
        {
            EXPECT_TRUE(request->TryFinish()) << "a done run restarts with or without TryFinish";
        }
    }
    ASSERT_EQ(request->m_Threads.size(), 20u);
    for (const std::thread::id thread : request->m_Threads)
        EXPECT_EQ(thread, request->m_Threads.front()) << "no new thread per Start()";
    EXPECT_NE(request->m_Threads.front(), std::this_thread::get_id());
}

TEST(ThreadRequestTest, CancelAndWaitEndsARunningBodyAndKeepsTheWorkerForTheNextRun)
{
    OwnedRequest<GatedRequest> request;
    ASSERT_TRUE(request->Start());
    request->CancelAndWait();
    EXPECT_EQ(request->GetState(), thread_request::Done) << "the run is over when the wait returns";
    EXPECT_EQ(request->m_Runs, 1);
    ASSERT_TRUE(request->Start());
    request->Open();
    WaitForDone(*request);
    EXPECT_EQ(request->m_Response, "run 2");
}

TEST(ThreadRequestTest, AKindWithoutABodyIsDoneAtOnceWithCodeZeroAndKeepsItsText)
{
    OwnedRequest<thread_request> request;
    request->m_Code = 7;
    request->m_Response = "previous";
    ASSERT_TRUE(request->Start());
    WaitForDone(*request);
    EXPECT_EQ(request->GetState(), 2);
    EXPECT_EQ(request->m_Code, 0);
    EXPECT_EQ(request->m_Response, "previous");
    EXPECT_TRUE(request->TryFinish());
}

TEST(ThreadRequestTest, AnOwnerMayCompleteAnIdleRequestItself)
{
    for (const int done : {2, 3})
    {
        OwnedRequest<thread_request> request;
        request->m_Response = "true";
        request->m_State.store(done);
        EXPECT_TRUE(request->TryFinish()) << "state " << done;
        EXPECT_EQ(request->GetState(), 0);
        EXPECT_EQ(request->m_Response, "true");
    }
}

TEST(OwnedRequestTest, AnOwnerGoingWhileItsWorkerRunsCancelsAndJoinsBeforeTheWorkersFieldsGo)
{
    int stateAtDestruction = -1;
    {
        OwnedRequest<ProbedRequest> owner;
        owner->m_StateAtDestruction = &stateAtDestruction;
        ASSERT_TRUE(owner->Start());
    }
    EXPECT_EQ(stateAtDestruction, thread_request::Done)
        << "the body must have ended before the kind's own destructor ran";
}

TEST(OwnedRequestTest, AWorkerThatOutlivesItsOwnerFinishesUncancelledAndIsJoinedByTheJoiner)
{
    const auto gate = std::make_shared<Gate>();
    RequestJoiner joiner;
    {
        OwnedRequest<LingeringRequest> owner(joiner);
        owner->m_Gate = gate;
        ASSERT_TRUE(owner->Start());
    }
    // Only now may the body end: an owner that had waited for it would have
    // let the gate time out.
    gate->Open();
    joiner.JoinAll();
    EXPECT_TRUE(gate->finished);
    EXPECT_FALSE(gate->cancelled);
}

TEST(OwnedRequestTest, AMovedOwnerKeepsTheSameWorkerAndAnAssignedOneEndsItsOldOne)
{
    OwnedRequest<ProbedRequest> first;
    ProbedRequest* const worker = &first.Get();
    OwnedRequest<thread_request> viaBase(std::move(first));
    EXPECT_EQ(&viaBase.Get(), worker);

    int stateAtDestruction = -1;
    OwnedRequest<ProbedRequest> busy;
    busy->m_StateAtDestruction = &stateAtDestruction;
    ASSERT_TRUE(busy->Start());
    busy = OwnedRequest<ProbedRequest>();
    EXPECT_EQ(stateAtDestruction, thread_request::Done);
    EXPECT_EQ(busy->GetState(), thread_request::Idle);
}

TEST(ThreadRequestTest, ABodyThatThrowsReportsCodeOneAndStillWipesItsBody)
{
    OwnedRequest<ThrowingPost> request;
    request->m_PostFields = "request=storePin&pin=246810";
    ASSERT_TRUE(request->Start());
    WaitForDone(*request);
    EXPECT_EQ(request->GetState(), thread_request::Done);
    EXPECT_EQ(request->m_Code, 1);
    EXPECT_EQ(request->m_Response, "no memory left");
    EXPECT_EQ(request->m_PostFields, "");
}
} // namespace
