// The staged launcher takes the old one's place only when it is a complete
// program of this system; otherwise both files stay for the next start.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "login/core/LauncherSwap.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

namespace
{
const std::string OldLauncher = "old launcher";
// Appended rather than added: g++ 12 warns falsely on adding two strings at -O2.
const std::string Program = std::string("\x7f"
                                        "ELF\x02\x01\x01",
                                        7)
                                .append(57, '\0');

// The permissions replace whatever the file had. With executable set to false the content stays
// the same, so that case differs from a good program in its mode alone.
void WriteProgram(const fs::path& path, const std::string& bytes, bool executable = true)
{
    WriteFileBytes(path, bytes);
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}
} // namespace

class LauncherSwapTest : public TempWorkDirTest
{
};

// Runs each staged file through the swap in a cleared folder and checks the result together with
// both files afterwards.
TEST_F(LauncherSwapTest, OnlyAProgramReplacesTheLauncher)
{
    struct Case
    {
        const char* name;
        /// Prepares the staged file (the launcher is written afterwards when `launcher` is set).
        std::function<void()> stage;
        bool launcher;
        LauncherSwapResult result;
    };
    // Program is 64 bytes long: the 7 given ones and 57 zeros. In the Windows case the same bytes
    // follow "MZ", so the ELF signature is present but not at the start.
    const std::vector<Case> cases = {
        {"a program", [] { WriteProgram("_QUIRTALauncher", Program); }, true, LauncherSwapResult::Swapped},
        {"nothing staged", [] {}, true, LauncherSwapResult::NothingStaged},
        {"no launcher to replace", [] { WriteProgram("_QUIRTALauncher", Program); }, false,
         LauncherSwapResult::NoLauncher},
        {"empty", [] { WriteProgram("_QUIRTALauncher", ""); }, true, LauncherSwapResult::NotAProgram},
        {"a script", [] { WriteProgram("_QUIRTALauncher", "#!/bin/sh\nrm -rf ~\n"); }, true,
         LauncherSwapResult::NotAProgram},
        {"a Windows program", [] { WriteProgram("_QUIRTALauncher", "MZ" + Program); }, true,
         LauncherSwapResult::NotAProgram},
        {"not executable", [] { WriteProgram("_QUIRTALauncher", Program, false); }, true,
         LauncherSwapResult::NotAProgram},
        {"a link to a program",
         []
         {
             // The target is a complete program, so the refusal must come from the staged name
             // being a link.
             WriteProgram("elsewhere", Program);
             fs::create_symlink("elsewhere", "_QUIRTALauncher");
         },
         true, LauncherSwapResult::NotAProgram},
        {"a folder", [] { fs::create_directory("_QUIRTALauncher"); }, true, LauncherSwapResult::NotAProgram},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left. For a link, remove_all deletes the link itself and
        // not its target.
        for (const auto& entry : fs::directory_iterator(m_WorkDir.Path()))
            fs::remove_all(entry.path());
        c.stage();
        if (c.launcher)
            WriteProgram("QUIRTALauncher", OldLauncher);
        // Read before the swap, to show afterwards that a refused file was left as it was.
        const std::string staged = ReadFileBytes("_QUIRTALauncher");

        EXPECT_EQ(SwapStagedLauncher(m_WorkDir.Path()), c.result);
        if (c.result == LauncherSwapResult::Swapped)
        {
            // After a swap the staged name is gone, and the launcher has the new content and can
            // be executed by its owner.
            EXPECT_FALSE(fs::exists("_QUIRTALauncher"));
            EXPECT_EQ(ReadFileBytes("QUIRTALauncher"), Program);
            EXPECT_EQ(fs::status("QUIRTALauncher").permissions() & fs::perms::owner_exec,
                      fs::perms::owner_exec);
            continue;
        }
        // symlink_status looks at the link and does not follow it, so the check is about the
        // staged entry itself. Comparing with a std::string compares the text of the names and not
        // their addresses.
        EXPECT_EQ(fs::exists(fs::symlink_status("_QUIRTALauncher")), c.name != std::string("nothing staged"));
        EXPECT_EQ(ReadFileBytes("_QUIRTALauncher"), staged);
        // A refusal must not create a launcher where there was none.
        EXPECT_EQ(fs::exists("QUIRTALauncher"), c.launcher);
        if (c.launcher)
        {
            EXPECT_EQ(ReadFileBytes("QUIRTALauncher"), OldLauncher);
        }
    }
}

TEST_F(LauncherSwapTest, AFailedRenameLeavesBothFiles)
{
    // A folder in the launcher's place cannot be replaced by a file.
    WriteProgram("_QUIRTALauncher", Program);
    // The folder has the launcher's name, so the swap gets as far as the rename, which the system
    // refuses. That gives Failed and not NoLauncher.
    fs::create_directory("QUIRTALauncher");
    WriteFileBytes("QUIRTALauncher/inside", "kept");

    EXPECT_EQ(SwapStagedLauncher(m_WorkDir.Path()), LauncherSwapResult::Failed);
    // The staged program is still in place, so a later start can try again.
    EXPECT_EQ(ReadFileBytes("_QUIRTALauncher"), Program);
    EXPECT_EQ(ReadFileBytes("QUIRTALauncher/inside"), "kept");
}
