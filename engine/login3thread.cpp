/*
 * Posts the login and publishes the reply, then collects cookies and the session id only when the
 * login was accepted, before Finish ends the run.
 */
#include "login3thread.h"

namespace thread_wrapper
{

login3thread::~login3thread()
{
    // Joined here because Run uses this class's members, which are gone once the base destructor
    // runs.
    Join();
}

void login3thread::Run()
{
    HttpRequest request;
    request.method = HttpMethod::JsonPost;
    request.url = m_Url;
    request.body = m_PostFields;
    request.userAgent = m_UserAgent;
    request.captureCookies = true;
    const HttpReply reply = PerformTransfer(request, m_Transfer, &m_Stop);
    Publish(reply, 1);
    if (reply.completed && m_Code == 200 && !m_Response.empty() && m_Response != "false")
    {
        static constexpr std::string_view kName = "JSESSIONID";
        for (const std::string& line : reply.cookies)
        {
            m_Cookies.push_back(line);
            const size_t at = line.find(kName);
            if (line.size() >= 10 && at != std::string::npos)
            {
                // The name is followed by the tab that separates it from the value.
                const size_t value = at + kName.size() + 1;
                // With the name at 20, the value starts at 20 + 10 + 1 = 31.
                m_JSessionId = value < line.size() ? line.substr(value) : std::string();
            }
        }
    }
    Finish();
}

} // namespace thread_wrapper
