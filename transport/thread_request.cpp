#include "transport/thread_request.h"

#include <ctime>
#include <exception>
#include <system_error>

#include "transport/DailyRequestLog.h"

namespace thread_wrapper
{

thread_request::~thread_request()
{
    Join();
}

bool thread_request::Start()
{
    if (m_State.load() == Running)
        return false;
    m_State.store(Running);
    if (m_Thread.joinable())
        m_Thread.join();
    m_Stop.store(false);
    try
    {
        m_Thread = std::thread(&thread_request::RunGuarded, this);
    }
    catch (const std::system_error&)
    {
        m_State.store(Done);
        return false;
    }
    return true;
}

bool thread_request::TryFinish()
{
    const int state = m_State.load();
    if (state != Done && state != DoneAlt)
        return false;
    if (m_Thread.joinable())
        m_Thread.join();
    m_State.store(Idle);
    return true;
}

void thread_request::Run()
{
    m_Code = 0;
    Finish();
}

void thread_request::Join()
{
    m_Stop.store(true);
    if (m_Thread.joinable())
        m_Thread.join();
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

void thread_request::RunGuarded()
{
    // An exception leaving a std::thread ends the program; a body that runs
    // out of memory reports it like a failed transfer instead.
    try
    {
        Run();
    }
    catch (const std::exception& error)
    {
        m_Response = error.what();
        m_Code = 1;
        Finish();
    }
}

postrequest_thread::~postrequest_thread()
{
    Join();
}

void postrequest_thread::Run()
{
    Publish(Transfer(HttpMethod::FormPost), 1);
    Finish();
}

HttpReply postrequest_thread::Transfer(HttpMethod method) const
{
    HttpRequest request;
    request.method = method;
    request.url = m_Url;
    request.body = m_PostFields;
    request.cookies = m_Cookies;
    return PerformTransfer(request, m_Transfer, &m_Stop);
}

void postrequest_thread::RunLogged(HttpMethod method, const std::filesystem::path& logFolder,
                                   const std::string& line)
{
    const std::time_t started = std::time(nullptr);
    {
        DailyRequestLog log;
        log.Open(logFolder, started);
        const HttpReply reply = Transfer(method);
        Publish(reply, 0);
        log.Append(reply.completed ? "[" + DailyRequestLog::FormatTime(started) + "] " + line : reply.error);
    }
    Finish();
}

void jsonrequest_thread::Run()
{
    Publish(Transfer(HttpMethod::JsonPost), 1);
    Finish();
}

getrequest_thread::~getrequest_thread()
{
    Join();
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

account_request::~account_request()
{
    Join();
}

json_request::~json_request()
{
    Join();
}

void json_request::SetBody(const std::string& body)
{
    if (&body != &m_Body)
        m_Body = body;
}

json_account_request::~json_account_request()
{
    Join();
}

} // namespace thread_wrapper
