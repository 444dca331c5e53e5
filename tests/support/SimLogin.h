#pragma once

#include <chrono>
#include <string>

#include "engine/TIKOProClass.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"

/// Points `engine`'s requests at the simulator (trusting only its CA, with
/// `timeout` for a transfer) and logs `user` in from `device` as the login
/// dialog's request does; the engine's login result (1: a session).
inline int LogInOnSim(TIKOProClass& engine, const SimProcess& sim, const std::string& user,
                      const std::string& password, const std::string& device, std::chrono::seconds timeout)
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
    return engine.ProcessLoginV3(reply.body, reply.cookies, user, "");
}
