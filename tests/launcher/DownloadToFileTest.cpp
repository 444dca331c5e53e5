/*
 * Downloads files from a simulated server on this machine and checks which outcomes may touch the
 * target file. The fixture builds the address from the simulator's port and supplies the transfer
 * settings. A test first tells the simulator how to answer a path, then downloads that path, so
 * the order of the two calls matters. Afterwards the test looks at the target's bytes and at the
 * number of files in the current directory.
 */
#include <atomic>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "launcher/DownloadToFile.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

namespace
{
int FilesIn(const fs::path& dir)
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir))
        ++count;
    return count;
}
} // namespace

class DownloadToFileTest : public SimBrokerTest
{
protected:
    std::string Address(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_Sim.UpdatePort()) + path;
    }

    TempWorkDir m_Work;
    HttpLibrary m_Library;
    TransferSettings m_Settings;
};

TEST_F(DownloadToFileTest, OnlyAWhole2xxReplyReplacesTheFile)
{
    const std::string path = "/tk2/Updater/Tickora/login-00png/login-00.png";
    ASSERT_TRUE(DownloadToFile(Address(path), "login-00.png", m_Settings));
    EXPECT_EQ(ReadFileBytes("login-00.png"),
              ReadFileBytes(fs::path(TICKORA_SIM_UPDATE_DIR) / "login-00.png"));

    // Seven known bytes take the place of the real picture, so the check at the end can tell if a
    // later failure touched the file.
    m_Sim.NextReply(path, 201, "created");
    ASSERT_TRUE(DownloadToFile(Address(path), "login-00.png", m_Settings));
    EXPECT_EQ(ReadFileBytes("login-00.png"), "created");

    // A redirect counts as a failure here just like 404 and 500, and its body must not be stored.
    for (const int status : {404, 500, 301})
    {
        m_Sim.NextReply(path, status, "an error page");
        EXPECT_FALSE(DownloadToFile(Address(path), "login-00.png", m_Settings)) << status;
    }
    m_Sim.CutNext(path, 1000);
    EXPECT_FALSE(DownloadToFile(Address(path), "login-00.png", m_Settings)) << "shorter than announced";
    EXPECT_FALSE(DownloadToFile("http://127.0.0.1:1/nothing-listens-here", "login-00.png", m_Settings));

    EXPECT_EQ(ReadFileBytes("login-00.png"), "created");
    // The single file is the target itself; a leftover temporary file would make the count 2.
    EXPECT_EQ(FilesIn("."), 1) << "no partial download is left behind";
}

TEST_F(DownloadToFileTest, AStalledTransferEndsAtTheStallLimitOrAStop)
{
    const std::string path = "/tk2/Updater/Tickora/tikoico/tiko.ico";
    m_Settings.stallLimit = std::chrono::seconds(1);
    m_Sim.StallNext(path, 10);
    EXPECT_FALSE(DownloadToFile(Address(path), "tiko.ico", m_Settings));

    m_Settings.stallLimit = std::chrono::seconds(0);
    m_Settings.timeout = std::chrono::milliseconds(0);
    // The flag is set before the call, so no second thread is needed to raise it during the
    // transfer.
    std::atomic<bool> stop{true};
    m_Sim.StallNext(path, 10);
    EXPECT_FALSE(DownloadToFile(Address(path), "tiko.ico", m_Settings, &stop));
    EXPECT_EQ(FilesIn("."), 0);
}
