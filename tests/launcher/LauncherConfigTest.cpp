// The launcher's keys of the shared settings file: read with the launcher's
// defaults, written whole in file order, the trading program's lines kept.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/DeploymentHosts.h"
#include "launcher/LauncherConfig.h"
#include "tests/support/TempWorkDir.h"

using ::testing::HasSubstr;

namespace
{
class LauncherConfigTest : public TempWorkDirTest
{
protected:
    // The whole settings file as bytes, so that tests can also check line order and line ends.
    static std::string File() { return ReadFileBytes("Tickora.ini"); }
};
} // namespace

TEST_F(LauncherConfigTest, NoFileGivesTheLauncherDefaults)
{
    LauncherConfig config;
    // Read must put the default back over this value; without it the test could not tell a reset
    // from a field that merely kept its initial state.
    config.m_Server = "changed before the read";
    config.Read();

    EXPECT_EQ(config.m_Status, 0);
    EXPECT_EQ(config.m_SizeX, 1024);
    EXPECT_EQ(config.m_SizeY, 768);
    EXPECT_EQ(config.m_Skin, "Default");
    EXPECT_EQ(config.m_Server, DeploymentHosts::MainTradingHost);
    // The default host is also the second entry of the launcher's list, which the settings dialog
    // shows as choice 2.
    EXPECT_EQ(config.m_Server, DeploymentHosts::LauncherTradingHosts[1]);
    EXPECT_EQ(config.m_Port, "80");
    EXPECT_EQ(config.m_SecurePort, "443");
    EXPECT_EQ(config.m_UpdateURL, "/tk2/Updater/Tickora");
    EXPECT_EQ(config.m_UpdateServer, DeploymentHosts::UpdateAddress);
    EXPECT_EQ(config.m_StreamServer, DeploymentHosts::StreamAddress);
    EXPECT_EQ(config.m_StreamPort, "9016");
    EXPECT_EQ(config.m_ShortcutBuy, 341);
    EXPECT_EQ(config.m_ShortcutSell, 343);
    // The default update server is not empty, so it wins over the trading server.
    EXPECT_EQ(config.UpdateServerToUse(), DeploymentHosts::UpdateAddress);
    EXPECT_FALSE(std::filesystem::exists("Tickora.ini")) << "reading never writes";
}

TEST_F(LauncherConfigTest, EmptyUpdateServerMeansTheTradingServer)
{
    WriteFileBytes("Tickora.ini", "[Connection]\nServer=10.1.2.3\nUpdateServer=\nPort=8080\n");
    LauncherConfig config;
    config.Read();
    // A key that is present but empty stays empty. Only a missing key gets the default, and the
    // fallback to the trading server depends on that difference.
    EXPECT_EQ(config.m_UpdateServer, "");
    EXPECT_EQ(config.UpdateServerToUse(), "10.1.2.3");
    EXPECT_EQ(config.m_Port, "8080");

    // The same object is read again, so the new update server has to replace the empty one left by
    // the first read.
    WriteFileBytes("Tickora.ini", "[Connection]\nServer=10.1.2.3\nUpdateServer=10.9.9.9\n");
    config.Read();
    EXPECT_EQ(config.UpdateServerToUse(), "10.9.9.9");
}

namespace
{
// Every key of the launcher, as a fresh write gives them, in file order.
const char* const kLauncherKeyLines[] = {"Status=0",
                                         "PosX=0",
                                         "PosY=0",
                                         "SizeX=1024",
                                         "SizeY=768",
                                         "Skin=Default",
                                         "DefaultWorkspace=",
                                         "DefaultUser=",
                                         "Server=trade.tickora.example",
                                         "Port=80",
                                         "SecurePort=443",
                                         "DataURL=/tk2/tickoraData",
                                         "OrderURL=/tk2/oltOrder",
                                         "StatusURL=/tk2/orderStatus",
                                         "UpdateURL=/tk2/Updater/Tickora",
                                         "UpdateServer=203.0.113.40",
                                         "StreamServer=203.0.113.31",
                                         "StreamPort=9016",
                                         "ShortcutBuy=341",
                                         "ShortcutSell=343",
                                         "CondOrderActiveDef=0"};
} // namespace

// Builds the expected file from the key list and compares it byte for byte, so a changed default,
// a moved key or an extra blank line makes the test fail.
TEST_F(LauncherConfigTest, AFreshWriteGivesAllKeysInFileOrder)
{
    LauncherConfig config;
    config.Read();
    ASSERT_TRUE(config.Write());
    std::string expected;
    const char* groups[] = {"[Positions]", "[Display]", "[Connection]", "[Shortcut]", "[ConditionalOrder]"};
    // Index in kLauncherKeyLines of the first key of each group: Status is 0, Skin 5, DefaultUser
    // 7, ShortcutBuy 18 and CondOrderActiveDef 20. A key added to the list shifts the starts after
    // it, and the loop's 21 as well.
    const int groupStarts[] = {0, 5, 7, 18, 20};
    int group = 0;
    for (int i = 0; i < 21; ++i)
    {
        // The header goes out just before its group's first key. The bound is tested first, so
        // groupStarts is not read past its end once the five headers are written.
        if (group < 5 && groupStarts[group] == i)
            expected += std::string(groups[group++]) + "\n";
        expected += std::string(kLauncherKeyLines[i]) + "\n";
    }
    EXPECT_EQ(File(), expected);
}

TEST_F(LauncherConfigTest, WriteAddsTheMissingKeysAndKeepsForeignLines)
{
    // Holds two launcher keys with values of their own, a foreign key inside a launcher group and
    // a group the launcher doesn't know.
    WriteFileBytes("Tickora.ini", "[Connection]\n"
                                  "Server=10.1.2.3\n"
                                  "Port=8080\n"
                                  "CABundle=/etc/ca.pem\n"
                                  "[Orders]\n"
                                  "LastBoard=RG\n");
    LauncherConfig config;
    config.Read();
    // Changed in memory only, so the value 400 can reach the file through Write alone.
    config.m_ShortcutBuy = 400;
    ASSERT_TRUE(config.Write());

    const std::string text = File();
    // The trading program's own lines and groups stay.
    EXPECT_THAT(text, HasSubstr("CABundle=/etc/ca.pem\n"));
    // The header and its line are matched together, which shows that no launcher key was put
    // between them.
    EXPECT_THAT(text, HasSubstr("[Orders]\nLastBoard=RG\n"));
    // Each line is copied into a string, so the three values that differ from the defaults can be
    // swapped without touching the shared list.
    for (std::string line : kLauncherKeyLines)
    {
        if (line.starts_with("Server="))
            line = "Server=10.1.2.3";
        else if (line.starts_with("Port="))
            line = "Port=8080";
        else if (line.starts_with("ShortcutBuy="))
            line = "ShortcutBuy=400";
        std::string wanted = "\n";
        wanted += line;
        wanted += "\n";
        EXPECT_THAT(text, HasSubstr(wanted));
    }

    // A second object reads the file back, so the values come from the disk and not from the
    // object that wrote them.
    LauncherConfig again;
    again.Read();
    EXPECT_EQ(again.m_ShortcutBuy, 400);
    EXPECT_EQ(again.m_Server, "10.1.2.3");
}

TEST_F(LauncherConfigTest, CarriedKeysComeBackAsTheTradingProgramStoredThem)
{
    // The groups are not in the launcher's own order and most keys are missing, so reading can't
    // depend on position.
    WriteFileBytes("Tickora.ini", "[Positions]\nStatus=2\nPosX=-40\n[Display]\nSkin=Dark\n"
                                  "[ConditionalOrder]\nCondOrderActiveDef=1\n[Shortcut]\nShortcutSell=abc\n");
    LauncherConfig config;
    config.Read();
    EXPECT_EQ(config.m_Status, 2);
    EXPECT_EQ(config.m_PosX, -40);
    EXPECT_EQ(config.m_Skin, "Dark");
    EXPECT_EQ(config.m_CondOrderActiveDef, 1);
    EXPECT_EQ(config.m_ShortcutSell, 343) << "a value not of its type keeps the default";
    ASSERT_TRUE(config.Write());
    // Matching both lines at once also shows that the negative position comes back unchanged and
    // still follows Status directly.
    EXPECT_THAT(File(), HasSubstr("Status=2\nPosX=-40\n"));
    EXPECT_THAT(File(), HasSubstr("Skin=Dark\n"));
}
