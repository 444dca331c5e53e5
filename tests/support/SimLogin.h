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

/// Logs `user` in on the simulator as LogInOnSim does, from the one device the
/// main window's tests log in from and with a 20 s transfer time-out, then
/// loads the account list: true when both succeeded.
inline bool LogInWithAccountsOnSim(TIKOProClass& engine, const SimProcess& sim, const std::string& user,
                                   const std::string& password)
{
    return LogInOnSim(engine, sim, user, password, "4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b",
                      std::chrono::seconds(20)) == 1 &&
           engine.LoadAccList() == 1;
}
