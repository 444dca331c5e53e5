#pragma once

#include <string>

#include <curl/curl.h>
#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/requests/login3thread.h"
#include "engine/servers/ServerSettings.h"
#include "engine/session/Session.h"
#include "tests/support/RequestPolling.h"
#include "tests/support/SimProcess.h"
#include "transport/HttpTransport.h"
#include "transport/OwnedRequest.h"

using thread_wrapper::login3thread;

// Devices the simulator's second-factor user knows, by their standing.
inline constexpr const char* kSimTrustedDevice = "6f1c2a9e-3b4d-4e5f-8a7b-1c2d3e4f5a6b";
inline constexpr const char* kSimUntrustedDevice = "0b9d8c7e-6f5a-4b3c-9d2e-1f0a9b8c7d6e";
inline constexpr const char* kSimDriftDevice = "4e3d2c1b-0a9f-4e8d-b7c6-5a4f3e2d1c0b";
inline constexpr const char* kSimNewDevice = "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7";

/// An engine pointed at the test's own simulator, and the login as the login
/// dialog makes it.
class LoginSimFixture : public SimBrokerTest
{
protected:
    LoginSimFixture()
    {
        m_Engine.SetServerSettings("127.0.0.1", "9016", std::to_string(m_Sim.HttpsPort()), "/tk2/tickoraData",
                                   "/tk2/oltOrder", "/tk2/orderStatus", "", "");
        TransferSettings transfer;
        transfer.caBundle = m_Sim.CaFile();
        m_Engine.SetTransferSettings(transfer);
        Session::Device device;
        device.m_DeviceId = kSimNewDevice;
        device.m_DeviceBrand = "x86_64 Family 6 Model 158 Stepping 10";
        device.m_DeviceModel = "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz";
        device.m_DeviceGivenName = "meja-kerja";
        device.m_OsVersion = "6.1.0.13";
        m_Engine.GetSession().SetDevice(device);
    }

    void SetDevice(const char* id)
    {
        Session::Device device = m_Engine.GetSession().GetDevice();
        device.m_DeviceId = id;
        m_Engine.GetSession().SetDevice(device);
    }

    /// One attempt as the login dialog makes it: the worker's URL, user agent
    /// and body, the run, and the reply handed to the engine.
    int Attempt(login3thread& worker, const std::string& user, const std::string& password)
    {
        const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
        const Session::Device device = m_Engine.GetSession().GetDevice();
        worker.m_Url = servers.SecureUrl(servers.m_DataURL) + "?request=login3";
        worker.m_UserAgent = curl_version();
        worker.SetLogin(user, password, device.m_DeviceId, device.m_DeviceGivenName, device.m_DeviceBrand,
                        device.m_DeviceModel, device.m_OsVersion);
        worker.m_Transfer = m_Engine.GetTransferSettings();
        RunToDone(worker);
        EXPECT_EQ(worker.m_Code, 200) << worker.m_Response;
        return m_Engine.ProcessLoginV3(worker.m_Response, worker.m_Cookies, worker.m_User,
                                       worker.m_JSessionId);
    }

    /// The heartbeat's request: the reply, or "" when it failed or was not 200.
    std::string Heartbeat() const
    {
        const TIKOProClass::ServerSettings servers = m_Engine.GetServerSettings();
        const HttpReply reply = HttpPost(servers.SecureUrl(servers.m_DataURL), "request=isLogin",
                                         m_Engine.GetSessionCookies(), m_Engine.GetTransferSettings());
        return reply.completed && reply.status == 200 ? reply.body : std::string();
    }

    /// The session cookie that the simulator received with the last request of that name.
    std::string LastSessionCookie(const std::string& request) const
    {
        std::string cookie = "(none)";
        for (const SimRequest& received : m_Sim.Received())
        {
            if (received.name == request)
                cookie = received.Header("Cookie");
        }
        return cookie;
    }

    TIKOProClass m_Engine;
};
