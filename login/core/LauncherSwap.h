#pragma once

#include <filesystem>

/// The launcher updates itself by staging its new copy beside the old one
/// ("_QUIRTALauncher.exe" on Windows, a name without the extension here);
/// the trading program, which runs while the launcher does not, puts it in
/// place.
enum class LauncherSwapResult
{
    NothingStaged, ///< no staged copy: nothing to do
    NoLauncher,    ///< a staged copy but no launcher to replace: both left alone
    NotAProgram,   ///< the staged copy is no program of this system: both left alone
    Failed,        ///< the rename failed: both left as they were
    Swapped,       ///< the staged copy is now the launcher
};

/// Replaces the launcher in `folder` by its staged copy when both exist and
/// the staged copy is a program this system can run (IsProgramFile). The
/// staged file is renamed over the launcher in one step, so there is never a
/// moment without a launcher; on any failure both files stay as they are and
/// a later start tries again. Any thread; GUI thread in the program.
LauncherSwapResult SwapStagedLauncher(const std::filesystem::path& folder);
