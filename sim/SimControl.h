#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sim/SimActivityLog.h"
#include "sim/SimRequest.h"

/// What a test asked for the next request of a name (or plain path).
struct SimScriptStep
{
    /// Replaces the reply when set (with `body`, empty when not given).
    std::optional<int> status;
    std::optional<std::string> body;
    std::string contentType = "text/plain";
    /// Extra reply headers, e.g. Set-Cookie or Location.
    std::vector<std::pair<std::string, std::string>> headers;
    /// Waits this long before answering (or closing).
    std::chrono::milliseconds delay{0};
    /// Closes the connection instead of answering.
    bool close = false;
    /// Update server only: the reply's whole length is announced but only
    /// this many body bytes follow; then the reply hangs until the simulator ends.
    std::optional<size_t> stallAfter;
    /// Update server only: as stallAfter, but the connection closes instead.
    std::optional<size_t> cutAfter;
    /// Update server only: the body is padded with line ends to this many bytes.
    std::optional<size_t> padTo;
    /// Holds the request (after the delay) until Release() of its key.
    bool hold = false;
};

/// The test-facing side of the simulated broker: the log of received
/// requests and the script of the next replies. Shared by every server thread.
class SimControl
{
public:
    /// Appends a step for the next request whose name (or, for plain
    /// resources, whose path) is `key`; steps of one key are used in order.
    void Push(const std::string& key, SimScriptStep step);
    /// The next step for the request, or nothing.
    std::optional<SimScriptStep> Take(const SimRequest& request);
    /// Logs a request that `listener` ("https", "update") received; the
    /// ticket names its entry for Answered().
    std::size_t Record(const SimRequest& request, const std::string& listener = "https");
    /// Notes in the entry of `ticket` that its reply is ready now; nothing
    /// when the log was reset since.
    void Answered(std::size_t ticket);
    /// Also names every recorded request in `log` (null: no trace). Before serving starts.
    void SetActivityLog(SimActivityLog* log) { m_ActivityLog = log; }
    /// The received requests as a JSON array (method, path, query, request,
    /// headers as [name, value] pairs, body, at_us: SimRequest::receivedUs,
    /// answered_us: SimRequest::answeredUs).
    std::string RequestsJson() const;
    /// Forgets the log, every pending step and every release not yet taken.
    void Reset();

    /// Sleeps `delay` unless Shutdown() comes first; false when it did.
    bool Sleep(std::chrono::milliseconds delay);
    /// Lets one held request of `key` (the next to come, when none is held yet) go on.
    void Release(const std::string& key);
    /// Waits until a Release() of `key` is there to take, or Shutdown(); false after the latter.
    bool WaitForRelease(const std::string& key);
    /// Requests of `key` held right now.
    int Held(const std::string& key) const;
    /// Wakes every sleeper for good.
    void Shutdown();

private:
    mutable std::mutex m_Mutex;
    std::condition_variable m_Wake;
    bool m_ShuttingDown = false;
    std::map<std::string, std::deque<SimScriptStep>> m_Steps;
    /// Releases not yet taken, and requests waiting for one, by key.
    std::map<std::string, int> m_Releases;
    std::map<std::string, int> m_Held;
    std::vector<SimRequest> m_Log;
    /// Entries dropped by Reset(), so that an old ticket names none.
    std::size_t m_Forgotten = 0;
    SimActivityLog* m_ActivityLog = nullptr;
};
