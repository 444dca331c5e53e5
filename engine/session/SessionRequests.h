#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

class Servers;
class Session;

/// The session's own requests and the replies that move its state. The
/// engine's ReadDeviceIdentity, ProcessLoginV3, ParseIsLoginReply, Logout and
/// LogoutPin forward here; see their contracts in engine/TIKOProClass.h.
namespace SessionRequests
{
/// Fills the five device texts from the running system; a text that cannot
/// be read keeps its old value. Makes the device id on the first run.
void ReadDeviceIdentity(Session& session);
/// A status-200 login reply into the session; returns the new state.
int ReadLoginReply(Session& session, const std::string& reply, const std::vector<std::string>& cookies,
                   const std::string& user, const std::string& sessionId);
/// A heartbeat reply ("" when the request failed) into the state; returns 1.
int ReadHeartbeatReply(Session& session, const std::string& reply);
/// The token a data-update reply ("requires-pengkinian" or
/// "report-no-data-changes") leaves: "false" unless a line, read up to the
/// first one that is not JSON, is an object whose "requires_pengkinian" is the
/// boolean true; such a line gives its string "token", or "true" without one.
std::string RequiresPengkinianToken(const std::string& reply);
/// "logout", then the cookie lines and session id are forgotten. Blocks for the transfer.
int Logout(const Servers& servers, Session& session);
/// The same within `bound` (the shorter of it and the transfer time-out),
/// ended at once when `stop` is set: the program's end does not wait on a
/// server that does not answer. The credentials are forgotten either way.
int Logout(const Servers& servers, Session& session, std::chrono::milliseconds bound,
           const std::atomic<bool>* stop);
/// "logoutPin"; true only for a status-200 reply that contains "true". Blocks for the transfer.
bool LogoutPin(const Servers& servers, const Session& session);
/// The same on a worker: ended at once (false) when `stop` is set, so the
/// worker's owner never waits for the transfer's time-out.
bool LogoutPin(const Servers& servers, const Session& session, const std::atomic<bool>* stop);
} // namespace SessionRequests
