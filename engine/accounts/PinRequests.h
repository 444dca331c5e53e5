#pragma once

#include <atomic>
#include <string>

class Accounts;
class Servers;
class Session;
namespace thread_wrapper
{
class changepinthread;
class storepinthread;
} // namespace thread_wrapper

/// The trading-PIN requests of the session: "storePin" (the check of an
/// account's PIN, to the trading server's status path) and "changePin" (to
/// its data path). Each is a form POST with the session's cookie lines, every
/// value percent-encoded. The PIN never leaves the body: nothing here logs or
/// keeps it, and the bodies are wiped once sent.
namespace PinRequests
{
/// "request=storePin&brokerAccountId=<account>&pin=<pin>".
std::string StorePinBody(const std::string& account, const std::string& pin);
/// "request=changePin&brokerAccount=<account>&oldPin=<old>&newPin=<new>".
std::string ChangePinBody(const std::string& account, const std::string& oldPin, const std::string& newPin);

/// What a PIN check says of a reply with a status other than 200.
std::string StatusText(int status);

/// Checks the account's PIN and waits for the answer: 1 when the server
/// decided (PINVALID now says which, Accounts::ReadStorePinReply), -1
/// otherwise with the reason in the PIN status text: the server's message,
/// the transfer's error text, or the status of a reply other than 200 (whose
/// body is never read, so a gateway's page that says "true" verifies
/// nothing). Blocks for the transfer: callers' worker threads, never a
/// window's handler. `stop`, when given, ends the transfer once set.
int StorePin(const Servers& servers, const Session& session, Accounts& accounts, const std::string& account,
             const std::string& pin, const std::atomic<bool>* stop = nullptr);

/// 1 when a changePin reply of status 200 confirms the change: at least four
/// characters that contain "true"; else 0.
int ReadChangePinReply(const std::string& reply);

/// Changes the account's PIN and waits for the answer: 1 only for a
/// completed transfer with status 200 whose reply confirms it
/// (ReadChangePinReply), else 0. Blocks like StorePin.
int ChangePin(const Servers& servers, const Session& session, const std::string& account,
              const std::string& oldPin, const std::string& newPin, const std::atomic<bool>* stop = nullptr);

/// Readies a storePin worker: the status path's URL, the transfer settings,
/// a copy of the session's cookie lines and the body; the previous result is
/// cleared by the owner's Prepare(). The run wipes the body, so prepare it
/// before each start. The owner's thread.
void PrepareStorePin(thread_wrapper::storepinthread& worker, const Servers& servers, const Session& session,
                     const std::string& account, const std::string& pin);
/// The same for a changePin worker, on the data path.
void PrepareChangePin(thread_wrapper::changepinthread& worker, const Servers& servers, const Session& session,
                      const std::string& account, const std::string& oldPin, const std::string& newPin);
} // namespace PinRequests
