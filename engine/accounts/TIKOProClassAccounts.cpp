// The user's trading accounts, loaded after every login.

#include "engine/TIKOProClass.h"

#include "engine/accounts/Accounts.h"
#include "engine/servers/ServerSettings.h"
#include "transport/HttpTransport.h"

int TIKOProClass::LoadAccList()
{
    const ServerSettings servers = GetServerSettings();
    const HttpReply reply = HttpPost(servers.SecureUrl(servers.m_StatusURL), "request=brokerAccountId",
                                     GetSessionCookies(), GetTransferSettings());
    // A gateway's error page would read as "not JSON" anyway; a refused
    // session must not look like a user without accounts either.
    if (!reply.completed || reply.status != 200)
        return -1;
    return m_Accounts->ReadAccountList(reply.body);
}
