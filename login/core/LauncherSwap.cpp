#include "login/core/LauncherSwap.h"

#include "platform/ProgramNames.h"

LauncherSwapResult SwapStagedLauncher(const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    const fs::path staged = folder / ProgramFileName("_QUIRTALauncher.exe");
    const fs::path launcher = folder / ProgramFileName("QUIRTALauncher.exe");
    std::error_code error;
    // A staged symbolic link counts as staged, so that it is refused below.
    if (!fs::exists(fs::symlink_status(staged, error)))
        return LauncherSwapResult::NothingStaged;
    if (!fs::exists(fs::symlink_status(launcher, error)))
        return LauncherSwapResult::NoLauncher;
    // The launcher downloaded it; only a complete program of this system may
    // take the place of the one that works.
    if (!IsProgramFile(staged))
        return LauncherSwapResult::NotAProgram;
    fs::rename(staged, launcher, error);
    return error ? LauncherSwapResult::Failed : LauncherSwapResult::Swapped;
}
