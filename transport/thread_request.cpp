#include "transport/thread_request.h"

#include <ctime>
#include <exception>
#include <utility>

#include "transport/DailyRequestLog.h"
#include "transport/WipeSecret.h"

namespace thread_wrapper
{

thread_request::~thread_request()
{
    // Too late for a body that reads derived fields (OwnedRequest joins
    // before those go), but better than std::terminate.
    Join();
}

bool thread_request::Start()
{
    if (m_State.load() == Running)
        return false;
    m_State.store(Running);
    m_Stop.store(false);
    // The object outlives the job: its owner joins the worker (or hands it
    // to a joiner) before it goes.
    if (!m_Worker.Post(
            [this]
            {
                RunGuarded();
                NotifyDone();
            }))
    {
        // No run will spend the secrets; they go all the same.
        Finish();
        NotifyDone();
        return false;
    }
    return true;
}

void thread_request::SetOnDone(std::function<void()> onDone)
{
    const std::lock_guard<std::mutex> lock(m_OnDoneLock);
    m_OnDone = std::move(onDone);
}

void thread_request::NotifyDone() noexcept
{
    const std::lock_guard<std::mutex> lock(m_OnDoneLock);
    if (!m_OnDone)
        return;
    try
    {
        m_OnDone();
    }
    catch (...)
    {
        // A lost notice costs one poll interval, never the run's result.
    }
}

bool thread_request::TryFinish()
{
    const int state = m_State.load();
    if (state != Done && state != DoneAlt)
        return false;
    m_State.store(Idle);
    return true;
}

bool thread_request::StartAndWait()
{
    if (!Start())
        return false;
    m_Worker.WaitIdle();
    return true;
}

void thread_request::CancelAndWait()
{
    Cancel();
    m_Worker.WaitIdle();
}

void thread_request::Run()
{
    m_Code = 0;
    Finish();
}

void thread_request::OnFailure(const std::string& error)
{
    m_Code = 1;
    m_Response = error;
}

void thread_request::Join()
{
    m_Stop.store(true);
    JoinThread();
}

void thread_request::JoinThread()
{
    m_Worker.Stop();
}

void thread_request::Publish(const HttpReply& reply, int failureCode)
{
    if (reply.completed)
    {
        m_Response = reply.body;
        m_Code = static_cast<int>(reply.status);
    }
    else
    {
        m_Response = reply.error;
        m_Code = failureCode;
    }
}

void thread_request::RunGuarded() noexcept
{
    // An exception leaving a worker's job ends the program; a body that runs
    // out of memory reports it like a failed transfer instead.
    std::string error;
    try
    {
        Run();
        return;
    }
    catch (const std::exception& thrown)
    {
        error = thrown.what();
    }
    catch (...)
    {
        error = "unknown error";
    }
    try
    {
        OnFailure(error);
    }
    catch (...)
    {
        // Even the report failed: the kind's code, set first, is all it leaves.
    }
    Finish();
}

void postrequest_thread::Run()
{
    Publish(Transfer(HttpMethod::FormPost), 1);
    Finish();
}

void postrequest_thread::WipeSecrets() noexcept
{
    WipeSecret(m_PostFields);
}

HttpReply postrequest_thread::Transfer(HttpMethod method, bool cancellable) const
{
    HttpRequest request;
    request.method = method;
    request.url = m_Url;
    request.body = m_PostFields;
    request.cookies = m_Cookies;
    HttpReply reply = PerformTransfer(request, m_Transfer, cancellable ? &m_Stop : nullptr);
    WipeSecret(request.body);
    return reply;
}

void postrequest_thread::RunLogged(HttpMethod method, const std::filesystem::path& logFolder,
                                   const std::string& line)
{
    TransferLogged(method, logFolder, line, std::time(nullptr));
    Finish();
}

void postrequest_thread::TransferLogged(HttpMethod method, const std::filesystem::path& logFolder,
                                        const std::string& line, std::time_t started)
{
    {
        DailyRequestLog log;
        log.Open(logFolder, started);
        // Once the body may have left, cutting the transfer short would lose
        // the reply and with it what became of the order; it ends within its
        // time-out instead.
        const HttpReply reply = Transfer(method, false);
        Publish(reply, 0);
        if (!reply.completed)
        {
            log.Append(reply.error);
        }
        else
        {
            // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict)
            // on a literal added in front of a temporary string.
            std::string entry = "[";
            entry += DailyRequestLog::FormatTime(started);
            entry += "] ";
            entry += line;
            log.Append(entry);
        }
    }
}

void postrequest_thread::FailLogged(const std::filesystem::path& logFolder, const std::string& error)
{
    m_Code = 0;
    m_Response = error;
    DailyRequestLog log;
    log.Open(logFolder, std::time(nullptr));
    log.Append(error);
}

void jsonrequest_thread::Run()
{
    Publish(Transfer(HttpMethod::JsonPost), 1);
    Finish();
}

void getrequest_thread::Run()
{
    HttpRequest request;
    request.url = m_Url;
    request.cookies = m_Cookies;
    Publish(PerformTransfer(request, m_Transfer, &m_Stop), 1);
    Finish();
}

void account_related::SetAccount(const std::string& account)
{
    if (&account != &m_AccountId)
        m_AccountId = account;
}

void account_related::SetValue2(const std::string& value)
{
    if (&value != &m_Value2)
        m_Value2 = value;
}

void account_related::SetValue3(const std::string& value)
{
    if (&value != &m_Value3)
        m_Value3 = value;
}

void account_related::SetValue4(const std::string& value)
{
    if (&value != &m_Value4)
        m_Value4 = value;
}

void account_request::WipeSecrets() noexcept
{
    WipeSecret(m_Value2);
}

void json_request::WipeSecrets() noexcept
{
    WipeSecret(m_Body);
}

void json_request::SetBody(const std::string& body)
{
    if (&body != &m_Body)
        m_Body = body;
}

void json_account_request::WipeSecrets() noexcept
{
    WipeSecret(m_Body);
    WipeSecret(m_Value2);
}

} // namespace thread_wrapper
