#include "launcher/UpdaterThread.h"

#include <algorithm>
#include <cstring>
#include <system_error>

#include <wx/translation.h>

#include "launcher/DownloadToFile.h"
#include "launcher/FileCrc32.h"
#include "launcher/ZipArchive.h"
#include "platform/DesktopEntry.h"
#include "platform/FileVersion.h"
#include "platform/FolderAccess.h"
#include "platform/ProgramNames.h"
#include "platform/StagedFile.h"
#include "platform/WxThreadStart.h"

namespace fs = std::filesystem;

namespace
{
// The names the update server gives the two programs of this system.
constexpr const char* kTradingProgram = "Tickora.exe";
constexpr const char* kLauncher = "QUIRTALauncher.exe";
// The launcher cannot replace itself while it runs: its new copy waits under
// this name until the trading program swaps it in.
constexpr const char* kStagedLauncher = "_QUIRTALauncher.exe";
} // namespace

UpdaterThread::UpdaterThread()
    : m_buffer(std::make_unique<char[]>(kUpdateIndexLimit + 1)), m_folderCheck(TestFolderWritable)
{
    m_buffer[0] = '\0';
}

UpdaterThread::~UpdaterThread()
{
    StopUpdate();
}

void UpdaterThread::SetProcessLines(std::vector<std::string> lines)
{
    m_processLines = std::move(lines);
}

void UpdaterThread::SetShortcutHook(ShortcutHook hook)
{
    m_shortcutHook = std::move(hook);
}

void UpdaterThread::SetFolderCheck(FolderCheck check)
{
    m_folderCheck = std::move(check);
}

bool UpdaterThread::StartUpdate(const wxString& server, const wxString& port, const wxString& path,
                                const UpdateLimits& limits)
{
    // Its run has ended or is told to now; its thread must be joined before
    // the next one replaces it.
    StopUpdate();
    m_server = server.utf8_string();
    m_port = port.utf8_string();
    m_path = path.utf8_string();
    std::error_code error;
    m_folder = fs::current_path(error);
    // Read here, not on the worker: the environment is not safe to read
    // while another thread may change it.
    m_applications = UserApplicationsFolder();
    m_settings = TransferSettings{};
    // A large program may take long to arrive over a slow line; only a
    // server that sends nothing at all is given up on.
    m_settings.timeout = std::chrono::milliseconds(0);
    m_settings.connectTimeout = limits.connectTimeout;
    m_settings.stallLimit = limits.stallLimit;
    m_stop = false;
    m_prompts.Reset();

    PrepareWxThreadStart();
    if (CreateThread(wxTHREAD_JOINABLE) != wxTHREAD_NO_ERROR)
        return false;
    {
        const std::lock_guard lock(m_textLock);
        m_message.clear();
    }
    m_running = 1;
    if (GetThread()->Run() != wxTHREAD_NO_ERROR)
    {
        m_running = 0;
        return false;
    }
    m_joinable = true;
    return true;
}

void UpdaterThread::StopUpdate()
{
    // Only a thread that ran may be waited for: one that was created but
    // never ran would wait for its start for ever.
    if (!m_joinable)
        return;
    m_stop = true;
    // A run waiting for a message box would otherwise wait for a GUI thread
    // that is busy waiting here.
    m_prompts.Cancel();
    GetThread()->Wait();
    m_joinable = false;
}

void UpdaterThread::ClearEntries()
{
    m_entries.clear();
}

wxString UpdaterThread::GetCurrentFile() const
{
    const std::lock_guard lock(m_textLock);
    return wxString::FromUTF8(m_currentFile);
}

wxString UpdaterThread::GetMessage() const
{
    const std::lock_guard lock(m_textLock);
    return m_message;
}

std::vector<UpdateOutcome> UpdaterThread::GetOutcomes() const
{
    const std::lock_guard lock(m_textLock);
    return m_outcomes;
}

void* UpdaterThread::Entry()
{
    try
    {
        Run();
    }
    catch (const std::exception&)
    {
        // Nothing is left half done by an exception (every write is a
        // staged file), and the owner only needs to see the run end.
    }
    m_running = 0;
    return nullptr;
}

bool UpdaterThread::StopRequested()
{
    wxThread* const thread = GetThread();
    return m_stop.load() || m_running.load() != 1 || (thread != nullptr && thread->TestDestroy());
}

void UpdaterThread::Run()
{
    if (StopRequested())
        return;
    m_total = 0;
    m_current = 0;
    SetCurrentFile({});
    m_entries.clear();
    m_folderWritable.reset();
    {
        const std::lock_guard lock(m_textLock);
        m_outcomes.clear();
    }
    if (m_server.empty() || m_port.empty() || m_path.empty() || m_folder.empty())
        return;

    const UpdateAddresses addresses(m_server, m_port, m_path);
    const std::string index = FetchText(addresses.Index());
    if (index.empty())
        return;
    m_entries = ParseUpdateIndex(index, [this] { return StopRequested(); });
    m_total = static_cast<int>(m_entries.size());

    for (const auto& [number, entry] : m_entries)
    {
        if (StopRequested() || m_folderWritable == false)
            break;
        SetCurrentFile(entry.name);
        ++m_current;
        try
        {
            Handle(entry);
        }
        catch (const std::exception&)
        {
            // A failure skips the file concerned; the run goes on.
            Report(entry.name, UpdateResult::WriteFailed);
        }
    }
}

void UpdaterThread::Handle(const UpdateEntry& entry)
{
    const std::optional<std::string_view> extension = FileExtension(entry.name);
    if (!extension)
        return Report(entry.name, UpdateResult::NoExtension);
    // A name from the server never leads out of the working directory.
    if (!IsPlainFileName(entry.name))
        return Report(entry.name, UpdateResult::RefusedName);
    // Case matters: "EXE" is an ordinary file, judged by its CRC.
    if (*extension == "exe")
        HandleProgram(entry);
    else
        HandleOtherFile(entry);
}

void UpdaterThread::HandleProgram(const UpdateEntry& entry)
{
    if (!IsNewerVersion(m_folder / ProgramFileName(entry.name), entry.version))
        return Report(entry.name, UpdateResult::NotNewer);
    if (!CanWriteFolder())
        return Report(entry.name, UpdateResult::FolderNotWritable);
    const fs::path archive = m_folder / (entry.name.substr(0, entry.name.rfind('.')) + ".zip");
    const UpdateAddresses addresses(m_server, m_port, m_path);
    if (!DownloadToFile(addresses.Archive(entry.name), archive, m_settings, &m_stop))
        return Report(entry.name, UpdateResult::DownloadFailed);
    Unpack(entry, archive);
    std::error_code error;
    fs::remove(archive, error);
}

void UpdaterThread::Unpack(const UpdateEntry& entry, const fs::path& archivePath)
{
    ZipArchive archive(archivePath);
    if (!archive.IsOpen())
        return Report(entry.name, UpdateResult::BadArchive);
    const FileVersion listedVersion = ParseIndexVersion(entry.version);
    for (const ZipArchive::Entry& item : archive.Entries())
    {
        if (StopRequested())
            break;
        if (!IsPlainFileName(item.name))
        {
            Report(item.name, UpdateResult::RefusedName);
            continue;
        }
        // Programs are told apart by the file they become here, not by the
        // name in the archive: "QUIRTALauncher.EXE" would otherwise land on
        // the running launcher, and "Tickora.EXE" on a running trading program.
        const std::string own = ProgramFileName(item.name);
        std::string local = own;
        if (own == ProgramFileName(kLauncher))
        {
            local = ProgramFileName(kStagedLauncher);
        }
        else if (own == ProgramFileName(kTradingProgram) && IsTradingProgramRunning())
        {
            Report(local, UpdateResult::SkippedRunning);
            continue;
        }
        const bool program = own != item.name;
        const fs::path target = m_folder / local;

        StagedFile staged(target);
        if (!staged.IsOpen())
        {
            Report(local, UpdateResult::WriteFailed);
            continue;
        }
        bool written = true;
        const bool whole = archive.Extract(
            item,
            [&](std::string_view chunk)
            {
                written = staged.Write(chunk);
                return written;
            },
            &m_stop);
        if (!whole)
        {
            Report(local, written ? UpdateResult::RefusedDamaged : UpdateResult::WriteFailed);
            continue;
        }
        if (program)
        {
            if (!staged.SetMode(0755) || !IsProgramFile(staged.TempPath()))
            {
                Report(local, UpdateResult::RefusedNotProgram);
                continue;
            }
            if (own == ProgramFileName(entry.name) && ReadFileVersion(staged.TempPath()) != listedVersion)
            {
                Report(local, UpdateResult::RefusedVersion);
                continue;
            }
        }
        std::error_code error;
        const bool existed = fs::exists(fs::symlink_status(target, error));
        if (!staged.Commit())
            Report(local, UpdateResult::WriteFailed);
        else
            Report(local, existed ? UpdateResult::Replaced : UpdateResult::Installed);
    }
}

void UpdaterThread::HandleOtherFile(const UpdateEntry& entry)
{
    const fs::path file = m_folder / entry.name;
    std::error_code error;
    const bool existed = fs::exists(file, error);
    if (existed && CrcTextMatches(FileCrc32(file), entry.crc))
        return Report(entry.name, UpdateResult::UpToDate);
    if (!CanWriteFolder())
        return Report(entry.name, UpdateResult::FolderNotWritable);

    const fs::path staged = m_folder / ("_" + entry.name);
    const UpdateAddresses addresses(m_server, m_port, m_path);
    if (!DownloadToFile(addresses.File(entry.name), staged, m_settings, &m_stop))
        return Report(entry.name, UpdateResult::DownloadFailed);
    // The quick test above compares texts; what arrived is held to the
    // number, so that a listed CRC with a leading zero still verifies.
    const std::optional<std::uint32_t> listed = ParseIndexCrc(entry.crc);
    if (!listed || FileCrc32(staged) != *listed)
    {
        fs::remove(staged, error);
        return Report(entry.name, UpdateResult::RefusedCrc);
    }
    // One rename replaces the old file, so there is never a moment without
    // one. When it fails the staged copy stays beside the old file, and the
    // next run, finding the old CRC, fetches it again.
    fs::rename(staged, file, error);
    if (error)
        return Report(entry.name, UpdateResult::WriteFailed);
    Report(entry.name, existed ? UpdateResult::Replaced : UpdateResult::Installed);
    // Only an icon that was not there before makes the shortcut; a changed one does not.
    if (!existed && FileExtension(entry.name) == "ico")
        CreateDesktopShortcut(entry.name);
}

bool UpdaterThread::IsTradingProgramRunning() const
{
    const std::string path = (m_folder / ProgramFileName(kTradingProgram)).string();
    // Program files here carry no extension to end the name, so a match must
    // end where the line or a field does: "Tickora-old" is another program.
    return std::any_of(m_processLines.begin(), m_processLines.end(),
                       [&path](const std::string& line)
                       {
                           for (size_t at = line.find(path); at != std::string::npos;
                                at = line.find(path, at + 1))
                           {
                               const size_t end = at + path.size();
                               if (end == line.size() || line[end] == ' ' || line[end] == '\t')
                                   return true;
                           }
                           return false;
                       });
}

bool UpdaterThread::CanWriteFolder()
{
    // Asked only when a file must be written: an installation that is up to
    // date may well sit in a folder its users cannot write.
    if (!m_folderWritable)
    {
        const std::error_code error = m_folderCheck(m_folder);
        m_folderWritable = !error;
        if (error)
            Tell(wxTRANSLATE("The folder %s cannot be written; the update was not installed."),
                 m_folder.string(), error.message());
    }
    return *m_folderWritable;
}

void UpdaterThread::CreateDesktopShortcut(const std::string& iconName)
{
    if (m_shortcutHook)
        return m_shortcutHook(iconName);

    const fs::path file = m_applications.empty() ? fs::path() : m_applications / kShortcutFile;
    std::optional<DesktopEntry> loaded;
    if (!file.empty())
        loaded = DesktopEntry::Load(file);
    // Also on every first run, when there is no entry yet.
    if (!loaded)
        Tell(wxTRANSLATE("Load failed!"));
    DesktopEntry entry = loaded ? std::move(*loaded) : DesktopEntry();

    const std::string folder = m_folder.string();
    std::string icon = folder;
    icon += "/";
    icon += iconName;
    if (loaded && entry.Get("Icon") == icon)
        return;

    entry.Set("Type", "Application");
    if (!entry.Set("Path", folder))
        Tell(wxTRANSLATE("SetWorkingDirectory failed!"));
    if (!entry.SetExec(m_folder / ProgramFileName(kLauncher)))
        Tell(wxTRANSLATE("SetPath failed!"));
    if (!entry.Set("Name", "TIKO Pro") || !entry.Set("Comment", "TIKO Pro"))
        Tell(wxTRANSLATE("SetDescription failed!"));
    if (!entry.Set("Icon", icon))
        Tell(wxTRANSLATE("SetIconLocation failed!"));
    entry.Set("Terminal", "false");

    // No home to find the folder in: nothing is saved, as when the
    // administrator test itself fails on the system the step comes from.
    if (file.empty())
        return;
    // The entry is this user's own file: where the folder cannot be written,
    // no other program is started with more rights; the user is told why.
    std::error_code error;
    fs::create_directories(m_applications, error);
    if (!error)
        error = m_folderCheck(m_applications);
    if (!error)
        error = entry.Save(file);
    if (error)
        Tell(wxTRANSLATE("Save failed!"), {}, m_applications.string() + ": " + error.message());
}

void UpdaterThread::Tell(const char* text, std::string argument, std::string detail)
{
    m_prompts.Show(WorkerPrompt{text, std::move(argument), std::move(detail)});
}

std::string UpdaterThread::FetchText(const std::string& address)
{
    m_length = 0;
    m_buffer[0] = '\0';
    HttpRequest request;
    request.url = address;
    const HttpReply reply = PerformTransferTo(
        request, m_settings, [this](std::string_view chunk) { return AppendToBuffer(chunk); }, &m_stop);
    // An error page is no index, however it reads.
    if (!reply.completed || reply.status < 200 || reply.status > 299)
        return {};
    std::string text(m_buffer.get(), m_length);
    return IsValidUtf8(text) ? text : std::string();
}

bool UpdaterThread::AppendToBuffer(std::string_view chunk)
{
    if (chunk.size() > kUpdateIndexLimit - m_length)
        return false;
    std::memcpy(m_buffer.get() + m_length, chunk.data(), chunk.size());
    m_length += chunk.size();
    m_buffer[m_length] = '\0';
    return true;
}

void UpdaterThread::SetCurrentFile(const std::string& name)
{
    const std::lock_guard lock(m_textLock);
    m_currentFile = name;
}

void UpdaterThread::Report(std::string file, UpdateResult result)
{
    const std::lock_guard lock(m_textLock);
    m_outcomes.push_back(UpdateOutcome{std::move(file), result});
}
