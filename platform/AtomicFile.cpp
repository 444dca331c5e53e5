#include "platform/AtomicFile.h"

#include "platform/StagedFile.h"

bool ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes)
{
    StagedFile staged(target);
    return staged.IsOpen() && staged.Write(bytes) && staged.KeepTargetMode() && staged.Commit();
}
