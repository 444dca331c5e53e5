// The simulated update server: an index built from its folder's manifest,
// the files and archives at the addresses the launcher builds, and nothing
// outside its folder.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"

namespace fs = std::filesystem;

namespace
{
// The check value as the index prints it: lowercase hex without leading zeros. Eight digits and
// the terminator fit easily into the 16 characters.
std::string Crc(const std::string& bytes)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x",
                  static_cast<unsigned>(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()),
                                              static_cast<uInt>(bytes.size()))));
    return text;
}

/// A folder the simulator serves, written before it starts.
struct ServedFolder
{
    ServedFolder()
    {
        // Each entry is a name, a version and optionally a check value. The lines cover a comment,
        // a blank line, runs of spaces, a file that does not exist and a name that leads out of
        // the folder.
        WriteFileBytes(work.Path() / "updates/manifest.txt", "# comment line\n"
                                                             "a.png      1_0_0_1\n"
                                                             "\n"
                                                             "Tool.exe   2_0_0_0\n"
                                                             "odd.dat    1_0 0ABC1234\n"
                                                             "missing.png 1_0\n"
                                                             "../up.png  1_0\n");
        // The picture and the archive are both 13 bytes long, so in the index only their check
        // values tell them apart.
        WriteFileBytes(work.Path() / "updates/a.png", "picture bytes");
        WriteFileBytes(work.Path() / "updates/Tool.zip", "archive bytes");
        WriteFileBytes(work.Path() / "updates/odd.dat", "odd");
        // Lies next to updates, exactly where ../secret.txt would lead from inside the served
        // folder.
        WriteFileBytes(work.Path() / "secret.txt", "outside the folder");
    }
    fs::path Updates() const { return work.Path() / "updates"; }

    TempWorkDir work;
};

class SimUpdateServerTest : public ::testing::Test
{
protected:
    HttpReply Get(const std::string& path) const
    {
        return HttpGet("http://127.0.0.1:" + std::to_string(m_Sim.UpdatePort()) + path, {}, m_Settings);
    }

    // The order of these members matters: m_Sim takes its start argument from m_Folder, so the
    // folder must be written first. Destruction runs in reverse, so the simulator goes before its
    // folder.
    ServedFolder m_Folder;
    SimProcess m_Sim{std::vector<std::string>{"--update-dir", m_Folder.Updates().string()}};
    HttpLibrary m_Library;
    TransferSettings m_Settings;
};
} // namespace

TEST_F(SimUpdateServerTest, TheIndexIsBuiltFromTheManifest)
{
    for (const char* path : {"/tk2/Updater/Tickora/TIKO3Info.txt", "/tk2/NewUpdater/Tickora/TIKO3Info.txt"})
    {
        const HttpReply index = Get(path);
        ASSERT_TRUE(index.completed);
        EXPECT_EQ(index.status, 200);
        // Tool.exe is listed with the size and check value of Tool.zip. The value given for
        // odd.dat is passed on as written, with its leading zero. Entries without a servable file
        // stay in the index with size 0 and check value 0.
        EXPECT_EQ(index.body, "a.png 1_0_0_1 13 - - " + Crc("picture bytes") + "\r\n" +
                                  "Tool.exe 2_0_0_0 13 - - " + Crc("archive bytes") + "\r\n" +
                                  "odd.dat 1_0 3 - - 0ABC1234\r\n"
                                  "missing.png 1_0 0 - - 0\r\n"
                                  "../up.png 1_0 0 - - 0\r\n")
            << path;
    }
}

TEST_F(SimUpdateServerTest, FilesAndArchivesAtTheLaunchersAddresses)
{
    // The folder in the address is the file name without its dot: a.png is at apng/a.png, and
    // Tool.exe is at Toolexe as Tool.zip.
    EXPECT_EQ(Get("/tk2/Updater/Tickora/apng/a.png").body, "picture bytes");
    EXPECT_EQ(Get("/tk2/NewUpdater/Tickora/Toolexe/Tool.zip").body, "archive bytes");
    // Near misses of the valid form: no folder, a wrong or doubled one, a missing file, another
    // root, and an encoded slash that would climb to secret.txt. Each must get a complete 404
    // reply, not a dropped connection.
    for (const char* path :
         {"/tk2/Updater/Tickora/a.png", "/tk2/Updater/Tickora/png/a.png",
          "/tk2/Updater/Tickora/apng/apng/a.png", "/tk2/Updater/Tickora/missingpng/missing.png",
          "/tk2/Other/Tickora/apng/a.png", "/tk2/Updater/Tickora/..%2fsecrettxt/..%2fsecret.txt",
          "/tk2/Updater/Tickora/secrettxt/..%2fsecret.txt", "/apng/a.png"})
    {
        const HttpReply reply = Get(path);
        EXPECT_TRUE(reply.completed) << path;
        EXPECT_EQ(reply.status, 404) << path;
    }
    const std::vector<SimRequest> received = m_Sim.Received();
    // Two served and eight refused requests make ten, so refused ones are recorded as well. The
    // assertion also guards the access to the first element.
    ASSERT_EQ(received.size(), 10u);
    EXPECT_EQ(received[0].path, "/tk2/Updater/Tickora/apng/a.png");
}

TEST_F(SimUpdateServerTest, ScriptedReplies)
{
    const std::string path = "/tk2/Updater/Tickora/apng/a.png";
    m_Sim.NextReply(path, 404, "scripted");
    const HttpReply scripted = Get(path);
    EXPECT_EQ(scripted.status, 404);
    EXPECT_EQ(scripted.body, "scripted");

    // Pads the body to 20 bytes in all: 13 of content and seven newlines.
    m_Sim.PadNext(path, 20);
    EXPECT_EQ(Get(path).body, "picture bytes\n\n\n\n\n\n\n");

    m_Sim.CutNext(path, 4);
    EXPECT_FALSE(Get(path).completed) << "shorter than announced";

    // A short limit makes the client give up on the stalled transfer after about a second. It is
    // set only here, as the earlier requests do not stall.
    m_Settings.stallLimit = std::chrono::seconds(1);
    m_Sim.StallNext(path, 4);
    EXPECT_FALSE(Get(path).completed);

    EXPECT_EQ(Get(path).body, "picture bytes") << "each step serves one request";
}
