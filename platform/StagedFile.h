#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include <sys/types.h>

/// A file's new contents, written to a temporary file beside it and put in
/// place by one rename, so that the target never holds a partial or unchecked
/// file: whoever reads the target sees the old contents or the new, whole.
///
/// The temporary file is created exclusively (a file or link planted under
/// its name is never followed), in the target's own folder (a rename is
/// atomic only within one file system), named "." + the target's name +
/// ".tmp-" + decimal digits. Until Commit() the target is untouched; an
/// object destroyed without a successful Commit() removes its temporary
/// file. The object holds a lock (flock) on its temporary file until the
/// file is renamed or removed, so that RemoveStaleStagedFiles tells a live
/// writer's file from one a killed process left. One thread uses an object.
class StagedFile
{
public:
    /// Creates the temporary file; IsOpen() tells whether that worked.
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool IsOpen() const { return m_Fd >= 0; }
    /// The temporary file, readable by path after Write() for checks before Commit().
    const std::filesystem::path& TempPath() const { return m_Temp; }
    const std::filesystem::path& Target() const { return m_Target; }

    /// Appends bytes; false (and the file is spoilt: Commit() refuses) when the write fails.
    bool Write(std::string_view bytes);
    /// Gives the new file these permission bits, exactly (no umask). A new
    /// file otherwise gets 0666 less the umask.
    bool SetMode(mode_t mode);
    /// Gives the new file the permission bits of the existing target, if any.
    bool KeepTargetMode();
    /// Flushes the file to disk and renames it over the target. False, with
    /// the target untouched and the temporary file removed, when a write
    /// failed before or any step fails now.
    bool Commit();
    /// Why the first step that failed did: empty while none has.
    std::error_code Error() const { return m_Error; }

private:
    /// Creates the temporary file under a new name and locks it.
    bool Create(const std::filesystem::path& folder, const std::string& stem);
    void Discard();
    /// Keeps errno as the reason, unless an earlier step gave one.
    void NoteError();

    std::filesystem::path m_Target;
    std::filesystem::path m_Temp;
    int m_Fd = -1;
    bool m_Failed = false;
    std::error_code m_Error;
};

/// Removes what a StagedFile of `target` left when its process died before
/// it committed (a kill, a power loss): only the temporary names it makes
/// for that target, only in the target's folder, only regular files, and
/// only those no live object holds locked. Returns how many it removed.
/// Any thread.
int RemoveStaleStagedFiles(const std::filesystem::path& target);
