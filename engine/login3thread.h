#pragma once

#include <string>

#include "thread_request.h"

namespace thread_wrapper
{

/// "login3": the login request, a JSON POST with the request name in the
/// query. It sends no stored cookie; libcurl's cookie engine runs with no file
/// and, after a status-200 reply that is neither empty nor exactly "false",
/// every cookie it then holds is appended to m_Cookies (earlier attempts'
/// lines stay) and the JSESSIONID cookie's value becomes m_JSessionId.
/// A failed transfer leaves m_Code 1 and captures nothing.
///
/// The owner sets m_Url, m_UserAgent and the body, then Start()s it while idle.
/// m_Password and m_JSessionId are secrets: never logged, written or shown.
class login3thread : public jsonrequest_thread
{
public:
    ~login3thread() override;

    std::string m_User;
    std::string m_Password;
    /// Output: the session id of the last accepted login.
    std::string m_JSessionId;
    /// Sent as User-Agent; the login dialog sets libcurl's version text.
    std::string m_UserAgent;

protected:
    void Run() override;
};

} // namespace thread_wrapper
