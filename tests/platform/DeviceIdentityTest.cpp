/*
 * Checks the facts that describe a machine: its system version, its processor and a device id kept
 * in a file. The version and processor functions take plain text, so kernel releases and cpuinfo
 * contents are given as samples. LoadOrCreateDeviceId runs against temporary folders, where the
 * id, the file's mode and the folder's contents are compared over first use, reuse, damage,
 * failure and a race. The last test reads the real system through ReadDeviceIdentity, which brings
 * the parts together.
 */
#include "platform/DeviceIdentity.h"

#include <algorithm>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

namespace
{
// The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type. If
// stat fails, the test is marked failed and the zeroed struct gives 0.
unsigned PermissionBits(const fs::path& path)
{
    struct stat info = {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A directory is listed in no fixed order, so the names are sorted to compare with a fixed list.
// An exact list also reveals temporary files left behind.
std::vector<std::string> FolderEntries(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

TEST(DeviceIdentityTest, OsVersionTakesTheLeadingNumbersOfTheKernelRelease)
{
    EXPECT_EQ(FormatOsVersion(10, 0, "19045", 3803), "10.0.19045.3803");

    // Up to four leading numbers are taken, and text such as "+bpo" ends them. A missing third
    // part stays empty while a missing fourth becomes 0, so "6.1" gives "6.1..0". In the last case
    // the first number is too large for 32 bits, and the readable ones after it are not used
    // either.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"6.1.0-13-amd64", "6.1.0.13"},
        {"5.15.0-91-generic", "5.15.0.91"},
        {"5.10.102.1-microsoft-standard-WSL2", "5.10.102.1"},
        {"6.6.13+bpo-amd64", "6.6.13.0"},
        {"6.8.0", "6.8.0.0"},
        {"6.1", "6.1..0"},
        {"", "0.0..0"},
        {"unknown", "0.0..0"},
        {"99999999999.1.2.3", "0.0..0"},
    };
    for (const auto& [release, expected] : cases)
        EXPECT_EQ(OsVersionFromKernelRelease(release), expected) << release;
}

TEST(DeviceIdentityTest, ProcessorTextsComeFromTheFirstProcessor)
{
    // The second processor has another family and model name, which would show up below if reading
    // went on past the blank line.
    const std::string x86 = "processor\t: 0\n"
                            "vendor_id\t: GenuineIntel\n"
                            "cpu family\t: 6\n"
                            "model\t\t: 158\n"
                            "model name\t: Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz\n"
                            "stepping\t: 10\n"
                            "\n"
                            "processor\t: 1\n"
                            "cpu family\t: 7\n"
                            "model name\t: Other\n";
    ProcessorInfo info = ProcessorFromCpuInfo(x86, "x86_64");
    EXPECT_EQ(info.m_Brand, "x86_64 Family 6 Model 158 Stepping 10");
    EXPECT_EQ(info.m_Model, "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz");

    // ARM kernels name neither family nor model name.
    const std::string arm = "processor\t: 0\nBogoMIPS\t: 108.00\nCPU part\t: 0xd08\n\n"
                            "Hardware\t: BCM2835\nRevision\t: c03111\n";
    // Here the Hardware line stands after a blank line, outside the first processor's block, so it
    // does not serve as the model. In the next text it is inside that block and does.
    info = ProcessorFromCpuInfo(arm, "aarch64");
    EXPECT_EQ(info.m_Brand, "aarch64");
    EXPECT_EQ(info.m_Model, "");
    info = ProcessorFromCpuInfo("Processor\t: ARMv7 Processor rev 4 (v7l)\nHardware\t: BCM2835\n", "armv7l");
    EXPECT_EQ(info.m_Model, "BCM2835");

    // With nothing to read, the machine name alone is still a usable brand.
    info = ProcessorFromCpuInfo("", "x86_64");
    EXPECT_EQ(info.m_Brand, "x86_64");
    EXPECT_EQ(info.m_Model, "");
}

TEST(DeviceIdentityTest, TheIdIsMadeOncePrivatelyAndThenReadBack)
{
    TempWorkDir dir;
    // Neither "config" nor "Tickora" exists yet, so the missing folders have to be created on the
    // way.
    const fs::path file = dir.Path() / "config" / "Tickora" / "device-id";

    const std::string id = LoadOrCreateDeviceId(file);
    EXPECT_TRUE(IsWellFormedDeviceId(id)) << id;
    // The version digit opens the third group: 8 digits, a dash, 4 digits and a dash come before
    // it, which makes its index 14.
    EXPECT_EQ(id[14], '4') << "a random (version 4) id";
    EXPECT_EQ(ReadFileBytes(file), id + "\n");
    EXPECT_EQ(PermissionBits(file), 0600u);
    EXPECT_EQ(PermissionBits(file.parent_path()), 0700u);
    EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"device-id"});

    EXPECT_EQ(LoadOrCreateDeviceId(file), id);
    // A second file gets its own id, so the equal result above came from the file and not from the
    // machine or a cached value.
    const fs::path other = dir.Path() / "other" / "device-id";
    EXPECT_NE(LoadOrCreateDeviceId(other), id);
}

TEST(DeviceIdentityTest, AFileWithoutAWellFormedIdIsReplaced)
{
    TempWorkDir dir;
    const fs::path file = dir.Path() / "device-id";
    // The third text has the 36 characters of an id but no dashes, so length alone must not be
    // enough. The others are empty, too short and far too long.
    for (const std::string& content :
         {std::string(), std::string("not an id\n"), std::string("0123456789ABCDEF0123456789ABCDEF0123"),
          std::string(500, 'a')})
    {
        WriteFileBytes(file, content);
        const std::string id = LoadOrCreateDeviceId(file);
        EXPECT_TRUE(IsWellFormedDeviceId(id)) << content;
        EXPECT_EQ(ReadFileBytes(file), id + "\n");
        // The new file is private whatever mode the replaced one had.
        EXPECT_EQ(PermissionBits(file), 0600u);
    }
    EXPECT_EQ(FolderEntries(dir.Path()), std::vector<std::string>{"device-id"});

    // Surrounding blanks, as an editor may leave them, are not a reason to change the id.
    const std::string kept = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
    WriteFileBytes(file, "  " + kept + "\r\n");
    EXPECT_EQ(LoadOrCreateDeviceId(file), kept);
}

TEST(DeviceIdentityTest, NoIdWhenTheFileCannotBeMade)
{
    TempWorkDir dir;
    // A plain file stands where a folder is needed, so neither the folders nor the id file can be
    // made. The answer is then an empty id, not a fresh one that would differ at the next start.
    WriteFileBytes(dir.Path() / "plain-file", "x");
    EXPECT_EQ(LoadOrCreateDeviceId(dir.Path() / "plain-file" / "Tickora" / "device-id"), "");
    EXPECT_EQ(LoadOrCreateDeviceId(""), "");
    EXPECT_EQ(LoadOrCreateDeviceId(dir.Path() / "plain-file" / "device-id"), "");
}

TEST(DeviceIdentityTest, ProcessesStartingTogetherAgreeOnOneId)
{
    TempWorkDir dir;
    // Threads play the part of the processes. Each round uses a new folder, so all six race to
    // create folder and file, and twenty rounds give a bad interleaving more chances to appear.
    for (int round = 0; round < 20; ++round)
    {
        const fs::path file = dir.Path() / ("round" + std::to_string(round)) / "device-id";
        // Sized before the threads start, so the references they hold stay valid. Each thread
        // writes only its own element, and the results are read after the joins.
        std::vector<std::string> ids(6);
        std::vector<std::thread> threads;
        for (std::string& id : ids)
            threads.emplace_back([&id, &file] { id = LoadOrCreateDeviceId(file); });
        for (std::thread& thread : threads)
            thread.join();
        const std::set<std::string> distinct(ids.begin(), ids.end());
        ASSERT_EQ(distinct.size(), 1u) << "round " << round;
        // Six failed calls would also agree, on the empty text, so the shared id is checked as
        // well.
        EXPECT_TRUE(IsWellFormedDeviceId(*distinct.begin()));
        EXPECT_EQ(FolderEntries(file.parent_path()), std::vector<std::string>{"device-id"});
    }
}

TEST(DeviceIdentityTest, TheIdFileLivesInTheUsersConfigFolder)
{
    {
        const ScopedEnv config("XDG_CONFIG_HOME", "/home/someone/.cfg");
        EXPECT_EQ(DeviceIdFilePath(), fs::path("/home/someone/.cfg/Tickora/device-id"));
    }
    // Stays set for the rest of the test, so the fallback to .config has a known home to start
    // from.
    const ScopedEnv home("HOME", "/home/someone");
    {
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        const ScopedEnv config("XDG_CONFIG_HOME", "relative");
        EXPECT_EQ(DeviceIdFilePath(), fs::path("/home/someone/.config/Tickora/device-id"));
    }
    const ScopedEnv noConfig("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(DeviceIdFilePath(), fs::path("/home/someone/.config/Tickora/device-id"));
    // Hides the HOME set above. The settings are undone in reverse order, which brings back the
    // original value last.
    const ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(DeviceIdFilePath(), fs::path());
}

TEST(DeviceIdentityTest, TheRunningSystemDescribesItself)
{
    TempWorkDir dir;
    // The file does not exist yet, so this call creates the id that the last line reads again.
    const DeviceIdentity identity = ReadDeviceIdentity(dir.Path() / "device-id");
    EXPECT_TRUE(IsWellFormedDeviceId(identity.m_DeviceId));
    // Three dots mean four parts, even where one of them is empty.
    EXPECT_EQ(std::count(identity.m_OsVersion.begin(), identity.m_OsVersion.end(), '.'), 3);
    // Searching backwards from position 0 tests the beginning only. A version starting with "0.0."
    // would mean that the running kernel's release could not be read.
    EXPECT_NE(identity.m_OsVersion.rfind("0.0.", 0), 0u) << identity.m_OsVersion;
    EXPECT_FALSE(identity.m_GivenName.empty());
    EXPECT_FALSE(identity.m_Brand.empty());
    EXPECT_EQ(ReadDeviceIdentity(dir.Path() / "device-id").m_DeviceId, identity.m_DeviceId);
}
