/*
 * Both overloads drive one StagedFile through open, write, mode and commit; the shorter drops the
 * error code.
 */
#include "platform/AtomicFile.h"

#include "platform/StagedFile.h"

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    std::error_code error;
    return ReplaceFileAtomically(target, bytes, error);
}

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           std::error_code& error)
{
    StagedFile staged(target);
    // Commit comes last, reached only when each earlier step succeeded.
    if (staged.IsOpen() && staged.Write(bytes) && staged.KeepTargetMode() && staged.Commit())
    {
        error.clear();
        return true;
    }
    error = staged.Error();
    // A false return must always carry a non-empty error.
    if (!error)
        error = std::make_error_code(std::errc::io_error);
    return false;
}
