/*
 * Checks that ProgramFileName drops a final .exe, in capitals too, and leaves other names as they
 * are. A bare ".exe" stays whole, since dropping it would leave no name.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ProgramNames.h"

TEST(ProgramNamesTest, WindowsProgramNamesLoseTheirExtension)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"QUIRTALauncher.exe", "QUIRTALauncher"},
        {"_QUIRTALauncher.exe", "_QUIRTALauncher"},
        {"Tickora.exe", "Tickora"},
        {"TICKORA.EXE", "TICKORA"},
        {"Tickora", "Tickora"},
        {"Tickora.exe.bak", "Tickora.exe.bak"},
        {"Tickora.ini", "Tickora.ini"},
        {".exe", ".exe"},
    };
    for (const auto& [windows, here] : cases)
        EXPECT_EQ(ProgramFileName(windows), here) << windows;
}
