#include "sim/requests/SimSession.h"

#include <chrono>
#include <random>

SimReply
WithSessionAccount(SimBroker& broker, const SimRequest& request, const SimReply& noSession,
                   const SimReply& noAccount,
                   const std::function<SimReply(SimBroker::State&, const SimUser&, SimAccount&)>& body,
                   const char* accountField)
{
    return broker.With(
        [&](SimBroker::State& state)
        {
            const SimUser* user = state.SessionUser(request);
            if (user == nullptr)
                return noSession;
            SimAccount* account = state.AccountOf(*user, request.Param(accountField));
            if (account == nullptr)
                return noAccount;
            return body(state, *user, *account);
        });
}

std::string SimRandomHex(int length)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::random_device random;
    std::string id;
    for (int i = 0; i < length; ++i)
        id += kHex[random() % 16];
    return id;
}

std::uint64_t SimNowMilliseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

void SimWriteMethods(SimJson& json)
{
    json->Key("availableMethods");
    json->StartArray();
    for (const char* method : {"SMS", "WhatsApp"})
    {
        json->StartObject();
        json->Key("method");
        json->String(method);
        json->EndObject();
    }
    json->EndArray();
}
