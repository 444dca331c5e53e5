// Saving Tickora.ini off the asking thread: the file ends with the values of
// the last save asked, a failure reaches the owner once, and the end waits.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "settings/AppConfig.h"
#include "settings/ConfigSaver.h"
#include "tests/support/TempWorkDir.h"

namespace
{
void SetPosX(AppConfig& config, int x)
{
    config.Update([x](AppConfig::Values& values) { values.m_PosX = x; });
}

// The value the file holds, as a program started now would read it.
int PosXInFile(const wxString& fileName)
{
    AppConfig reread(fileName);
    reread.Read();
    return reread.Get().m_PosX;
}
} // namespace

class ConfigSaverTest : public TempWorkDirTest
{
};

TEST_F(ConfigSaverTest, TheFileHoldsTheLastChangeAfterSavesAskedWhileOthersRun)
{
    AppConfig config;
    ConfigSaver saver(config);
    // A change made while a save is under way needs a save of its own: the
    // running one may have copied the values already. The second change comes
    // a little later each round, so that some rounds make it while the first
    // save writes, whatever the disk's speed.
    for (int round = 0; round < 60; ++round)
    {
        SetPosX(config, 2 * round);
        saver.Save();
        std::this_thread::sleep_for(std::chrono::microseconds(25 * round));
        SetPosX(config, 2 * round + 1);
        saver.Save();
        saver.Wait();
        ASSERT_EQ(PosXInFile("Tickora.ini"), 2 * round + 1) << "round " << round;
    }
    EXPECT_FALSE(saver.TakeFailure());
}

TEST_F(ConfigSaverTest, AFailureIsTakenOnceAndALaterSuccessClearsOneNotTaken)
{
    // A regular file where the folder should be: no user, root included, can
    // create the settings file under it.
    WriteFileBytes("blocked", "not a folder");
    AppConfig config("blocked/Tickora.ini");
    ConfigSaver saver(config);
    std::atomic<int> told{0};
    saver.SetOnSaved([&told] { ++told; });

    EXPECT_FALSE(saver.TakeFailure()) << "nothing was saved yet";
    saver.Save();
    saver.Wait();
    const std::optional<std::error_code> failure = saver.TakeFailure();
    ASSERT_TRUE(failure);
    EXPECT_TRUE(*failure);
    EXPECT_FALSE(saver.TakeFailure()) << "a failure is told once";

    saver.Save();
    saver.Wait();
    std::filesystem::remove("blocked");
    std::filesystem::create_directory("blocked");
    SetPosX(config, 77);
    saver.Save();
    saver.Wait();
    EXPECT_FALSE(saver.TakeFailure()) << "the latest save succeeded";
    EXPECT_EQ(PosXInFile("blocked/Tickora.ini"), 77);
    EXPECT_EQ(told, 3) << "the owner is woken after each save that ran";
}

TEST_F(ConfigSaverTest, WaitingWithNothingAskedReturnsAndTheEndWritesWhatWasAsked)
{
    AppConfig config;
    {
        ConfigSaver saver(config);
        saver.Wait();
        EXPECT_FALSE(std::filesystem::exists("Tickora.ini")) << "no save was asked";
        SetPosX(config, 123);
        saver.Save();
    }
    EXPECT_EQ(PosXInFile("Tickora.ini"), 123) << "a save asked before the end is written";
}
