#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <system_error>

#include "platform/WorkerThread.h"

class AppConfig;

/// Writes an AppConfig's file on a worker of its own, so that the thread
/// asking for a save (the GUI thread, at a login click) never waits for the
/// disk: a first write of the file flushes it and its folder to disk, which
/// can take the better part of a second on a busy machine.
///
/// Saves coalesce: one asked while another is queued and not yet begun is
/// that one. A save writes the values as they stand when it runs
/// (AppConfig::Write takes one consistent copy), and the config's own file
/// lock keeps it apart from any writer on another thread. The outcome of the
/// latest save that ran is kept: its failure until the owner takes it, a
/// later success clearing a failure not yet taken.
///
/// Save, Wait and TakeFailure are for the owner's thread.
class ConfigSaver
{
public:
    /// One write of the settings file: false with the reason when it failed.
    using Write = std::function<bool(std::error_code&)>;

    /// Saves `config`, which outlives this object, with AppConfig::Write.
    explicit ConfigSaver(const AppConfig& config);
    /// Saves with `write`, which may run on the worker while the owner's
    /// thread changes the values.
    explicit ConfigSaver(Write write);
    /// Runs the saves asked and joins the worker.
    ~ConfigSaver() = default;
    ConfigSaver(const ConfigSaver&) = delete;
    ConfigSaver& operator=(const ConfigSaver&) = delete;

    /// `onSaved` runs on the worker after each save that ran, to wake the
    /// owner (who then takes the failure on its own thread). Set before the
    /// first Save().
    void SetOnSaved(std::function<void()> onSaved);
    /// Asks for a save and returns at once; the save runs here when no
    /// worker can be started.
    void Save();
    /// Returns once every save asked so far has run (at once with none).
    void Wait();
    /// Why the latest save that ran failed, once; none when it succeeded, when
    /// none ran, or when that failure was taken already.
    std::optional<std::error_code> TakeFailure();

private:
    /// One write of the file; keeps its outcome.
    void Run();

    const Write m_Write;
    std::mutex m_Lock;
    /// A save is queued and has not begun.
    bool m_Queued = false;
    std::optional<std::error_code> m_Failure;
    std::function<void()> m_OnSaved;
    /// Last: joined before the rest goes.
    WorkerThread m_Worker;
};
