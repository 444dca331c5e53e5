// The trading PIN's check and change. A transfer's error text names the host
// it could not reach, and a gateway's error page may say anything: neither
// is ever searched for "true".
#include "engine/accounts/PinRequests.h"

#include "engine/accountdata/AccountRequest.h"
#include "engine/accounts/Accounts.h"
#include "engine/requests/account_threads.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "transport/FetchFailure.h"
#include "transport/HttpTransport.h"
#include "transport/WipeSecret.h"

namespace
{
/// Appends "&name=" and the encoded value, wiping the encoded copy.
void AppendSecretField(std::string& body, const char* name, const std::string& value)
{
    // Encoding keeps a PIN from adding fields of its own: "1&2" is sent as "1%262". The encoded
    // text is a second copy of the secret, so it is wiped once appended; value itself remains the
    // caller's to wipe.
    std::string encoded = PercentEncode(value);
    body.append("&").append(name).append("=").append(encoded);
    WipeSecret(encoded);
}

/// Reserved up front so that appending never leaves a copy of a PIN in a freed buffer.
constexpr std::size_t PinBodyReserve = 512;

/// The form POST of a PIN body to the trading server's `path`; the body is wiped afterwards.
HttpReply PostPinBody(const Servers& config, const Session& session, std::string ServerSettings::*path,
                      std::string body, const std::atomic<bool>* stop)
{
    // One copy of the settings supplies both the host and the path, so a change of server in
    // between cannot mix the two.
    const ServerSettings servers = config.Get();
    HttpReply reply =
        HttpPost(servers.SecureUrl(servers.*path), body, session.GetCookies(), config.GetTransfer(), stop);
    // Wiped whether or not the transfer succeeded. Both callers pass a temporary as the body, so
    // they keep no string of their own that would need wiping.
    WipeSecret(body);
    return reply;
}
} // namespace

std::string PinRequests::StorePinBody(const std::string& account, const std::string& pin)
{
    std::string body;
    // Percent-encoding turns one byte into at most three characters, hence the factor; the
    // constant covers the field names. An 8-character account and a 6-digit PIN reserve 512 + 3 *
    // 14 = 554.
    body.reserve(PinBodyReserve + 3 * (account.size() + pin.size()));
    body.append("request=storePin&brokerAccountId=").append(PercentEncode(account));
    AppendSecretField(body, "pin", pin);
    return body;
}

std::string PinRequests::ChangePinBody(const std::string& account, const std::string& oldPin,
                                       const std::string& newPin)
{
    std::string body;
    body.reserve(PinBodyReserve + 3 * (account.size() + oldPin.size() + newPin.size()));
    body.append("request=changePin&brokerAccount=").append(PercentEncode(account));
    AppendSecretField(body, "oldPin", oldPin);
    AppendSecretField(body, "newPin", newPin);
    return body;
}

std::string PinRequests::StatusText(int status)
{
    return FetchFailure::Status(status);
}

int PinRequests::StorePin(const Servers& servers, const Session& session, Accounts& accounts,
                          const std::string& account, const std::string& pin, const std::atomic<bool>* stop)
{
    const HttpReply reply =
        PostPinBody(servers, session, &ServerSettings::m_StatusURL, StorePinBody(account, pin), stop);
    // Both early returns leave PINVALID as it was: a check that got no answer neither grants nor
    // withdraws an earlier verification.
    if (!reply.completed)
    {
        accounts.SetPinStatusText(reply.error);
        return -1;
    }
    if (reply.status != 200)
    {
        accounts.SetPinStatusText(StatusText(reply.status));
        return -1;
    }
    // A result of 1 does not mean that the PIN is right: the reply "false" also gives 1, with
    // PINVALID set to 0. Callers read GetPinValid afterwards.
    return accounts.ReadStorePinReply(account, reply.body);
}

int PinRequests::ReadChangePinReply(const std::string& reply)
{
    // The search is case-sensitive and looks anywhere in the text: "result:true" gives 1, while
    // "True" and an empty reply give 0.
    return reply.size() >= 4 && reply.find("true") != std::string::npos ? 1 : 0;
}

int PinRequests::ChangePin(const Servers& servers, const Session& session, const std::string& account,
                           const std::string& oldPin, const std::string& newPin,
                           const std::atomic<bool>* stop)
{
    const HttpReply reply = PostPinBody(servers, session, &ServerSettings::m_DataURL,
                                        ChangePinBody(account, oldPin, newPin), stop);
    // Unlike StorePin, a failed transfer and a refused change both come back as 0, and no reason
    // is stored.
    if (!reply.completed || reply.status != 200)
        return 0;
    return ReadChangePinReply(reply.body);
}

void PinRequests::PrepareStorePin(thread_wrapper::storepinthread& worker, const Servers& servers,
                                  const Session& session, const std::string& account, const std::string& pin)
{
    AccountRequest::PrepareStatus(worker, servers, session);
    worker.SetPin(account, pin);
}

void PinRequests::PrepareChangePin(thread_wrapper::changepinthread& worker, const Servers& servers,
                                   const Session& session, const std::string& account,
                                   const std::string& oldPin, const std::string& newPin)
{
    const ServerSettings settings = servers.Get();
    worker.m_Url = settings.SecureUrl(settings.m_DataURL);
    // The cookies are taken at this moment, so a worker prepared before a new login would still
    // send the old session's.
    worker.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
    worker.SetPins(account, oldPin, newPin);
}
