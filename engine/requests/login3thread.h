#pragma once

#include <string>

#include "transport/thread_request.h"

namespace thread_wrapper
{

/// "login3": the login request, a JSON POST with the request name in the
/// query. It sends no stored cookie; libcurl's cookie engine runs with no file
/// and, after a status-200 reply that is neither empty nor exactly "false",
/// every cookie it then holds is appended to m_Cookies (earlier attempts'
/// lines stay) and the JSESSIONID cookie's value becomes m_JSessionId.
/// A failed transfer leaves m_Code 1 and captures nothing.
///
/// The owner sets m_Url and m_UserAgent, calls SetLogin, then Start()s it
/// while idle. m_Password, the body and m_JSessionId are secrets: never
/// logged, written or shown. The run wipes m_Password and the body on every
/// path (call SetLogin before each Start); m_User, m_Cookies and
/// m_JSessionId stay for the owner.
class login3thread : public jsonrequest_thread
{
public:
    /// Keeps the user and password and writes the login's JSON body: the
    /// user as typed, the password without trailing white space, the client's
    /// source and version, the device texts and m_UserAgent (set it first).
    /// Owner thread, while idle.
    void SetLogin(const std::string& user, const std::string& password, const std::string& deviceId,
                  const std::string& deviceGivenName, const std::string& deviceBrand,
                  const std::string& deviceModel, const std::string& osVersion);

    std::string m_User;
    std::string m_Password;
    /// Output: the session id of the last accepted login.
    std::string m_JSessionId;
    /// Sent as User-Agent; the login dialog sets libcurl's version text.
    std::string m_UserAgent;

protected:
    void Run() override;
    void WipeSecrets() noexcept override;
};

} // namespace thread_wrapper
