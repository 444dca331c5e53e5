#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "launcher/UpdateEntry.h"
#include "launcher/UpdateIndex.h"
#include "launcher/WorkerPrompts.h"
#include "transport/HttpTransport.h"

/// How long the update server may keep a transfer waiting (the launcher's settings).
struct UpdateLimits
{
    /// Name resolution and connection.
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(15)};
    /// A transfer that receives nothing for this long fails like an unreachable server's.
    std::chrono::seconds stallLimit{30};
};

/// What became of one file during a run.
enum class UpdateResult
{
    UpToDate,          ///< its CRC is the index's: not fetched
    NotNewer,          ///< the program's version is not older than the index's: not fetched
    Installed,         ///< written where there was no file
    Replaced,          ///< written over the old file
    SkippedRunning,    ///< the trading program runs from this folder: left alone
    NoExtension,       ///< an index name without ".": nothing done
    RefusedName,       ///< not a plain file name: skipped
    DownloadFailed,    ///< did not arrive whole with a 2xx status: the old file stays
    BadArchive,        ///< the download is no readable zip archive: nothing unpacked
    RefusedDamaged,    ///< an archive entry fails its size or CRC: not written
    RefusedCrc,        ///< the download's CRC is not the index's: deleted, the old file stays
    RefusedNotProgram, ///< an unpacked program is no program of this system: not written
    RefusedVersion,    ///< the program the line names lacks the index's version: not written
    WriteFailed,       ///< could not be written or put in place: the old file stays
    FolderNotWritable, ///< the working directory cannot be written: not fetched, and the run ends
};

struct UpdateOutcome
{
    /// The local file's name (an archive entry's once mapped), or the index name.
    std::string file;
    UpdateResult result = UpdateResult::UpToDate;

    bool operator==(const UpdateOutcome&) const = default;
};

/// The launcher's update worker. One run fetches the update index from the
/// update server over plain HTTP and brings the working directory up to
/// date: programs whose embedded version is older than the index's are
/// replaced from their archive (the launcher's own copy is staged as
/// "_QUIRTALauncher" for the trading program to swap in; a trading program
/// running from this folder is left alone), other files whose CRC differs
/// are fetched again. Nothing downloaded takes a file's place unchecked: a
/// file must carry the index's CRC, an archive entry its archive's size and
/// CRC, an unpacked program must be a program of this system and the one
/// the line names must carry the index's version; every write goes to a
/// temporary file renamed into place. Plain HTTP proves nothing about who
/// sent a file, and the update server signs nothing: these checks catch
/// damage and mix-ups, not a forged server. A working directory this user
/// cannot write is found before the first download: the run then says so
/// once and ends, having changed nothing.
///
/// An icon file that was not there before makes the desktop shortcut: an
/// entry "tiko-pro.desktop" in the user's applications folder that starts
/// the launcher of the working directory (CreateDesktopShortcut). It is the
/// user's own file, so it needs no administrator: where the folder cannot be
/// written the user is told, and nothing else is started.
///
/// The run shows messages through GetPendingPrompt()/PromptShown(), which
/// the owner polls; the run waits for each one, or for a stop.
///
/// Threads: StartUpdate, StopUpdate, ClearEntries and the setters run on the
/// owner's (GUI) thread, the setters only while no run is active; the
/// progress readers on any thread; the run on its own joinable thread, one
/// per run. Every run ends with IsRunning() false, whatever happened. The
/// owner stops and joins a run before it destroys the worker (the
/// destructor does it too); a stop ends a transfer within about 100 ms.
class UpdaterThread : public wxEvtHandler, public wxThreadHelper
{
public:
    /// The launcher's default update path (the settings key "UpdateURL").
    static constexpr const char* kDefaultPath = "/tk2/Updater/Tickora";

    using ShortcutHook = std::function<void(const std::string& iconName)>;
    /// Whether files can be created in a folder: empty, or the system's reason.
    using FolderCheck = std::function<std::error_code(const std::filesystem::path& folder)>;
    /// The shortcut's file name in the applications folder.
    static constexpr const char* kShortcutFile = "tiko-pro.desktop";

    UpdaterThread();
    /// Stops and joins a run that is still active.
    ~UpdaterThread() override;
    UpdaterThread(const UpdaterThread&) = delete;
    UpdaterThread& operator=(const UpdaterThread&) = delete;

    /// The program file of every running process (ListRunningExecutables),
    /// taken once by the owner: a line containing this folder's trading
    /// program's path keeps that program from being replaced.
    void SetProcessLines(std::vector<std::string> lines);
    /// Replaces the desktop shortcut's step: called on the worker thread with
    /// the name of an icon file that a run brought where there was none.
    void SetShortcutHook(ShortcutHook hook);
    /// Replaces the test of whether the working directory and the
    /// applications folder can be written (TestFolderWritable); called on the
    /// worker thread.
    void SetFolderCheck(FolderCheck check);

    /// Starts a run against http://server:port path/ in the current working
    /// directory, after joining any earlier run; its desktop shortcut goes to
    /// the applications folder the environment names now. False, with
    /// nothing running, when no thread could be started.
    bool StartUpdate(const wxString& server, const wxString& port, const wxString& path = kDefaultPath,
                     const UpdateLimits& limits = {});
    /// Asks a run to stop and waits for its thread to end, at once when it
    /// waits for a message to be shown; no-op when none is active.
    void StopUpdate();
    /// Forgets the last run's index; only after the run has ended.
    void ClearEntries();

    /// Entries in the index of the current (or last) run.
    int GetTotal() const { return m_total.load(); }
    /// Number of the entry being handled, from 1.
    int GetCurrent() const { return m_current.load(); }
    /// True from StartUpdate until the run has ended.
    bool IsRunning() const { return m_running.load() == 1; }
    wxString GetCurrentFile() const;
    /// Empty after every start; a run writes nothing into it.
    wxString GetMessage() const;
    /// The message the run waits to have shown, if any. Owner's thread.
    std::optional<WorkerPrompt> GetPendingPrompt() const { return m_prompts.Pending(); }
    /// The owner has shown the message numbered `number`; the run goes on.
    void PromptShown(std::uint64_t number) { m_prompts.Shown(number); }
    /// What became of each file of the current (or last) run, in order.
    std::vector<UpdateOutcome> GetOutcomes() const;
    /// The last run's index; only after the run has ended.
    const UpdateEntries& GetEntries() const { return m_entries; }

    /// GET of `address` into the worker's index buffer: the reply's text when
    /// it arrived whole with a 2xx status, within 1,048,575 bytes and as
    /// valid UTF-8; otherwise empty. The worker thread, or any thread while
    /// no run is active.
    std::string FetchText(const std::string& address);

protected:
    /// One run; returns 0 (nullptr).
    void* Entry() override;

private:
    void Run();
    bool StopRequested();
    void Handle(const UpdateEntry& entry);
    void HandleProgram(const UpdateEntry& entry);
    void HandleOtherFile(const UpdateEntry& entry);
    void Unpack(const UpdateEntry& entry, const std::filesystem::path& archive);
    bool IsTradingProgramRunning() const;
    bool CanWriteFolder();
    void CreateDesktopShortcut(const std::string& iconName);
    void Tell(const char* text, std::string argument = {}, std::string detail = {});
    bool AppendToBuffer(std::string_view chunk);
    void SetCurrentFile(const std::string& name);
    void Report(std::string file, UpdateResult result);

    HttpLibrary m_library;
    /// The index reply: kUpdateIndexLimit bytes and a closing NUL, allocated once.
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_length = 0;
    UpdateEntries m_entries;

    std::atomic<int> m_running{0};
    std::atomic<int> m_total{0};
    std::atomic<int> m_current{0};
    /// Set by StopUpdate; every transfer looks at it.
    std::atomic<bool> m_stop{false};
    WorkerPrompts m_prompts;

    /// Guards the texts the owner reads while a run writes them.
    mutable std::mutex m_textLock;
    wxString m_message;
    std::string m_currentFile;
    std::vector<UpdateOutcome> m_outcomes;

    // Written only while no run is active, read only by the run.
    std::string m_server;
    std::string m_port;
    std::string m_path;
    std::filesystem::path m_folder;
    TransferSettings m_settings;
    std::vector<std::string> m_processLines;
    std::filesystem::path m_applications;
    ShortcutHook m_shortcutHook;
    FolderCheck m_folderCheck;
    /// The run's verdict on the working directory, once a download needed it. Worker only.
    std::optional<bool> m_folderWritable;
    /// A run's thread was started and is not joined yet. Owner's thread only.
    bool m_joinable = false;
};
