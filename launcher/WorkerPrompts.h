#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include <wx/string.h>

/// A message the update worker has for the user.
struct WorkerPrompt
{
    /// The message as written in the program (marked with wxTRANSLATE), not
    /// yet translated; one "%s" in it stands for `argument`.
    std::string text;
    std::string argument;
    /// Shown under the message as it stands: a folder and the system's reason.
    std::string detail;
    /// Which of the worker's messages this is; WorkerPrompts numbers them.
    std::uint64_t number = 0;

    /// The box's text in the user's language. GUI thread, where the
    /// translation catalogue is read.
    wxString Compose() const;
};

/// Hands the worker's messages to the GUI thread one at a time. The worker
/// shows a message by waiting in Show() until the owner, polling Pending()
/// from its timer, has shown it and called Shown(); a stop (Cancel) ends the
/// wait at once, so an owner joining the worker never waits for a box that
/// nobody will show. Any thread, as each member says.
class WorkerPrompts
{
public:
    /// Worker: publishes `prompt` and waits until it was shown (true) or the
    /// run was told to stop (false, at once when that happened before).
    bool Show(WorkerPrompt prompt);
    /// Owner: the message waiting to be shown, if any.
    std::optional<WorkerPrompt> Pending() const;
    /// Owner: the message numbered `number` was shown; its worker goes on.
    void Shown(std::uint64_t number);
    /// Any thread: ends a wait now and every later one at once, until Reset().
    void Cancel();
    /// Owner, while no worker runs: forgets a stop and any message.
    void Reset();

private:
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::optional<WorkerPrompt> m_pending;
    std::uint64_t m_count = 0;
    bool m_cancelled = false;
};
