#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/TIKOProClass.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

/// The session id the broker gave in `cookieLines` (libcurl's cookie-list
/// form): the JSESSIONID cookie's value, "" without one.
inline std::string SimSessionIdOf(const std::vector<std::string>& cookieLines)
{
    for (const std::string& line : cookieLines)
        if (line.find("\tJSESSIONID\t") != std::string::npos)
            return line.substr(line.rfind('\t') + 1);
    return "";
}

/// Points `engine`'s requests at the simulator (trusting only its CA, with
/// `timeout` for a transfer) and logs `user` in from `device` as the login
/// dialog's request does; the engine's login result (1: a session). With
/// `sessionId` the engine keeps the session's id, as the login dialog does,
/// and it is handed out there.
inline int LogInOnSim(TIKOProClass& engine, const SimProcess& sim, const std::string& user,
                      const std::string& password, const std::string& device, std::chrono::seconds timeout,
                      std::string* sessionId = nullptr)
{
    const std::string port = std::to_string(sim.HttpsPort());
    engine.SetServerSettings("127.0.0.1", port, port, "/tk2/tickoraData", "/tk2/oltOrder", "/tk2/orderStatus",
                             "", "");
    TransferSettings transfer;
    transfer.caBundle = sim.CaFile();
    transfer.timeout = timeout;
    engine.SetTransferSettings(transfer);
    HttpRequest login;
    login.method = HttpMethod::JsonPost;
    login.url = sim.Url("/tk2/tickoraData?request=login3");
    login.body =
        R"({"user":")" + user + R"(","password":")" + password + R"(","device_id":")" + device + "\"}";
    login.captureCookies = true;
    const HttpReply reply = PerformTransfer(login, transfer);
    if (sessionId != nullptr)
        *sessionId = SimSessionIdOf(reply.cookies);
    return engine.ProcessLoginV3(reply.body, reply.cookies, user, sessionId != nullptr ? *sessionId : "");
}
