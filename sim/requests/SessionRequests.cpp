#include <random>

#include <rapidjson/document.h>

#include "SimJson.h"
#include "SimRequests.h"

namespace
{
std::string NewSessionId()
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::random_device random;
    std::string id;
    for (int i = 0; i < 32; ++i)
        id += kHex[random() % 16];
    return id;
}

SimReply LoginReply(int status, const char* result, const char* message)
{
    SimJson json;
    json->StartObject();
    json->Key("result");
    json->String(result);
    json->Key("message");
    json->String(message);
    json->EndObject();
    return SimReply{status, json.Take(), "application/json", {}};
}

SimReply Login(SimBroker& broker, const SimRequest& request)
{
    rapidjson::Document body;
    body.Parse(request.body.c_str(), request.body.size());
    if (body.HasParseError() || !body.IsObject() || !body.HasMember("user") || !body["user"].IsString() ||
        !body.HasMember("password") || !body["password"].IsString())
        return LoginReply(400, "false", "Bad Request");
    const std::string userId = body["user"].GetString();
    const std::string password = body["password"].GetString();
    return broker.With(
        [&](SimBroker::State& state)
        {
            const auto user = state.users.find(userId);
            if (user == state.users.end() || user->second.password != password)
                return LoginReply(200, "false", "Invalid User ID or Password");
            const std::string session = NewSessionId();
            state.sessions[session] = userId;
            for (const std::string& account : user->second.accounts)
                state.accounts[account].pinVerified = false;
            SimReply reply = LoginReply(200, "true", "Login Success");
            reply.headers.emplace_back("Set-Cookie", "JSESSIONID=" + session + "; Path=/; Secure; HttpOnly");
            return reply;
        });
}
} // namespace

void AddSessionRequests(SimRoutes& routes, SimBroker& broker)
{
    routes.Add(SimRoutes::DataPath, "login3",
               [&broker](const SimRequest& request) { return Login(broker, request); });
}
