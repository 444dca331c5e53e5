/*
 * Checks ZipArchive on an archive made by the build, on ones written by MakeTestZip, and on files
 * that are broken or no archive. ExtractAll unpacks each entry through a sink that collects the
 * chunks and turns failures into empty optionals, so a test can compare all entries with what it
 * expects. Noise supplies data that stays large when packed, which the tests about damage and
 * stopping partway depend on.
 */
#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "launcher/ZipArchive.h"
#include "tests/launcher/TestZip.h"
#include "tests/support/TempWorkDir.h"

namespace fs = std::filesystem;

namespace
{
/// Every entry's bytes, or nothing for an entry that failed.
std::vector<std::optional<std::string>> ExtractAll(ZipArchive& archive)
{
    std::vector<std::optional<std::string>> out;
    for (const ZipArchive::Entry& entry : archive.Entries())
    {
        std::string bytes;
        const bool whole = archive.Extract(entry,
                                           [&bytes](std::string_view chunk)
                                           {
                                               bytes += chunk;
                                               return true;
                                           });
        // Chunks may reach the sink before a wrong CRC or size is found, so the bytes gathered for
        // a failed entry are dropped.
        out.push_back(whole ? std::optional<std::string>(bytes) : std::nullopt);
    }
    return out;
}

/// Bytes that deflate poorly, so that archives span several chunks.
std::string Noise(size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& c : bytes)
    {
        // The unsigned product wraps at 2^32, which is well defined, and the fixed seed gives the
        // same bytes each time. The top byte is used because the low bits of such a generator
        // repeat quickly.
        state = state * 1103515245 + 12345;
        c = static_cast<char>(state >> 24);
    }
    return bytes;
}
} // namespace

class ZipArchiveTest : public TempWorkDirTest
{
};

TEST_F(ZipArchiveTest, UnpacksTheUpdateServersArchive)
{
    // Made by the build with CMake's own zip writer (deflated, sizes after the data).
    ZipArchive archive(fs::path(TICKORA_SIM_UPDATE_DIR) / "Tickora.zip");
    ASSERT_TRUE(archive.IsOpen());
    ASSERT_EQ(archive.Entries().size(), 2u);
    EXPECT_EQ(archive.Entries()[0].name, "Tickora.exe");
    EXPECT_EQ(archive.Entries()[1].name, "QUIRTALauncher.exe");
    const auto bytes = ExtractAll(archive);
    ASSERT_TRUE(bytes[0] && bytes[1]);
    EXPECT_EQ(*bytes[0], ReadFileBytes(TICKORA_SAMPLE_TICKORA));
    EXPECT_EQ(*bytes[1], ReadFileBytes(TICKORA_SAMPLE_LAUNCHER));
}

TEST_F(ZipArchiveTest, StoredAndDeflatedEntriesOfAnySize)
{
    const std::string big = Noise(300'000);
    WriteFileBytes("a.zip", MakeTestZip({{"empty.txt", "", false},
                                         {"stored.bin", big, false},
                                         {"deflated.bin", big, true},
                                         {"text.txt", std::string(200'000, 'x'), true}}));
    ZipArchive archive("a.zip");
    ASSERT_TRUE(archive.IsOpen());
    const auto bytes = ExtractAll(archive);
    ASSERT_EQ(bytes.size(), 4u);
    // An empty entry must unpack to an empty string, not to the nullopt that marks a failure.
    EXPECT_EQ(bytes[0], std::string());
    EXPECT_EQ(bytes[1], big);
    EXPECT_EQ(bytes[2], big);
    EXPECT_EQ(bytes[3], std::string(200'000, 'x'));
}

TEST_F(ZipArchiveTest, AnEntryThatIsNotWhatTheDirectorySaysFails)
{
    const std::string data = Noise(100'000);
    // The last two fields override the CRC and the size that the archive states; nullopt keeps the
    // true CRC. The data is intact, so one byte less (99,999) or more (100,001) must be enough to
    // fail.
    WriteFileBytes("a.zip", MakeTestZip({
                                {"good.bin", data, true},
                                {"crc.bin", data, true, 0x12345678u},
                                {"stored-crc.bin", data, false, 0x12345678u},
                                {"longer.bin", data, true, std::nullopt, 99'999u},
                                {"shorter.bin", data, true, std::nullopt, 100'001u},
                                {"stored-size.bin", data, false, std::nullopt, 99'999u},
                            }));
    ZipArchive archive("a.zip");
    ASSERT_TRUE(archive.IsOpen());
    const auto bytes = ExtractAll(archive);
    ASSERT_EQ(bytes.size(), 6u);
    EXPECT_EQ(bytes[0], data);
    for (size_t i = 1; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], std::nullopt) << archive.Entries()[i].name;
}

TEST_F(ZipArchiveTest, DamagedDataFails)
{
    const std::string data = Noise(50'000);
    std::string zip = MakeTestZip({{"a.bin", data, true}});
    // Skips the 30-byte local header and the 5 letters of "a.bin" to hit the packed data 20,000
    // bytes in, at offset 20,035. The noise hardly shrinks, so that lies well inside the entry.
    zip[30 + 5 + 20'000] ^= 0x55;
    WriteFileBytes("a.zip", zip);
    ZipArchive archive("a.zip");
    ASSERT_TRUE(archive.IsOpen());
    EXPECT_EQ(ExtractAll(archive)[0], std::nullopt);
}

TEST_F(ZipArchiveTest, WhatIsNoArchiveDoesNotOpen)
{
    const std::string zip = MakeTestZip({{"a.bin", Noise(1000), true}});
    // The directory stands at the end of a zip, so the front half alone has entry data but nothing
    // that lists it.
    WriteFileBytes("cut.zip", zip.substr(0, zip.size() / 2));
    WriteFileBytes("text.zip", "<html>404 Not Found</html>");
    WriteFileBytes("empty.zip", "");
    std::string trailing = zip + "trailing bytes";
    WriteFileBytes("trailing.zip", trailing);
    for (const char* name : {"cut.zip", "text.zip", "empty.zip", "missing.zip", "trailing.zip"})
    {
        ZipArchive archive(name);
        EXPECT_FALSE(archive.IsOpen()) << name;
        EXPECT_TRUE(archive.Entries().empty()) << name;
    }
}

TEST_F(ZipArchiveTest, ARefusingSinkOrAStopEndsTheEntry)
{
    WriteFileBytes("a.zip", MakeTestZip({{"a.bin", Noise(500'000), true}}));
    ZipArchive archive("a.zip");
    ASSERT_TRUE(archive.IsOpen());
    const ZipArchive::Entry& entry = archive.Entries().front();
    EXPECT_FALSE(archive.Extract(entry, [](std::string_view) { return false; }));

    std::atomic<bool> stop{false};
    int chunks = 0;
    EXPECT_FALSE(archive.Extract(
        entry,
        [&](std::string_view)
        {
            // The sink agrees to go on, so the false result comes from the stop flag; without it,
            // 500,000 bytes of noise would bring more chunks.
            ++chunks;
            stop = true;
            return true;
        },
        &stop));
    EXPECT_EQ(chunks, 1);
}
