// Saving Tickora.ini off the asking thread: the file ends with the values of
// the last save asked, a failure reaches the owner once, and the end waits.
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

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

TEST_F(ConfigSaverTest, AChangeMadeWhileASaveWritesIsSavedAfterIt)
{
    AppConfig config;
    std::mutex lock;
    std::condition_variable moved;
    bool writing = false;
    bool release = false;
    std::vector<int> written;
    // Each write takes its copy of the values first, as AppConfig::Write
    // does; the first one is held until the test lets it finish.
    ConfigSaver saver(
        [&](std::error_code&)
        {
            const int x = config.Get().m_PosX;
            std::unique_lock hold(lock);
            writing = true;
            moved.notify_all();
            moved.wait(hold, [&] { return release; });
            written.push_back(x);
            return true;
        });
    SetPosX(config, 1);
    saver.Save();
    {
        std::unique_lock hold(lock);
        moved.wait(hold, [&] { return writing; });
    }
    // The running save has its copy already: these changes need one more.
    SetPosX(config, 2);
    saver.Save();
    SetPosX(config, 3);
    saver.Save();
    {
        const std::lock_guard hold(lock);
        release = true;
    }
    moved.notify_all();
    saver.Wait();
    EXPECT_EQ(written, (std::vector<int>{1, 3}))
        << "the last change is saved, and saves asked while one waits are one";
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
