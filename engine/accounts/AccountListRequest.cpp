// The user's trading accounts, loaded after every login.
#include "engine/accounts/AccountListRequest.h"

#include <string>

#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "transport/FetchFailure.h"
#include "transport/HttpTransport.h"

int LoadAccountList(const Servers& config, const Session& session, Accounts& accounts,
                    const std::atomic<bool>* stop)
{
    const ServerSettings servers = config.Get();
    const HttpReply reply = HttpPost(servers.SecureUrl(servers.m_StatusURL), "request=brokerAccountId",
                                     session.GetCookies(), config.GetTransfer(), stop);
    // A gateway's error page would read as "not JSON" anyway; a refused
    // session must not look like a user without accounts either.
    if (!reply.completed || reply.status != 200)
    {
        // A cancelled load (the program ending) is no failure to tell.
        if (stop == nullptr || !stop->load())
            accounts.SetListFailure(FetchFailure::Of(reply));
        return -1;
    }
    const int read = accounts.ReadAccountList(reply.body);
    accounts.SetListFailure(read == 1 ? std::string() : FetchFailure::Unreadable());
    return read;
}
