#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "transport/HttpTransport.h"

/// The live connections of the process's transfers, so that a request to a
/// host that was reached before costs no new TCP connection and no new TLS
/// handshake.
///
/// A connection is only ever used by one transfer at a time: a transfer
/// leases a lane (a transfer library multi handle with the connections it
/// keeps) for its host, runs on it alone, and hands it back. Lanes are kept
/// per origin (scheme, host and port), the most recently used first, so a
/// request finds the warm connection of the last request to its host.
///
/// Each lane keeps its own TLS sessions and resolved names: a lane whose
/// connection the server closed resumes its session on the next one, while
/// a second lane opened because the first is busy makes a full handshake.
/// Nothing of a lane is touched by two threads at once, and a lane passes
/// from one thread to the next only through this cache's lock. Cookies are
/// never kept: each transfer has its own cookie engine.
///
/// Any thread. Held through TransferSettings::connections by every copy of
/// the engine's settings; it lives until the last transfer that uses it ends.
class HttpConnectionCache
{
public:
    /// Throws std::runtime_error when the transfer library cannot start.
    HttpConnectionCache();
    ~HttpConnectionCache();
    HttpConnectionCache(const HttpConnectionCache&) = delete;
    HttpConnectionCache& operator=(const HttpConnectionCache&) = delete;

    /// A lane for one transfer to `origin`: the most recently returned one,
    /// else a new one. Null only when the transfer library has no memory.
    struct Lane;
    using LanePtr = std::unique_ptr<Lane, void (*)(Lane*)>;
    LanePtr Take(const std::string& origin);
    /// Hands a lane back after its transfer, to be taken first next time.
    /// A lane beyond the few kept per origin closes its connections.
    void Give(const std::string& origin, LanePtr lane);
    /// The transfer library's multi handle of `lane` (a CURLM*).
    static void* MultiOf(const Lane& lane);
    /// The share handle holding `lane`'s TLS sessions (a CURLSH*), which a
    /// transfer on the lane joins.
    static void* SessionsOf(const Lane& lane);

    /// "scheme://host:port" of `url` (the key of its lanes); empty when the
    /// URL has no "://".
    static std::string OriginOf(const std::string& url);

private:
    static void DeleteLane(Lane* lane);

    HttpLibrary m_Library;
    std::mutex m_Lock;
    std::map<std::string, std::vector<LanePtr>> m_Idle;
};
