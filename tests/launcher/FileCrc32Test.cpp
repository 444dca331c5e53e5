/*
 * Compares FileCrc32 with a known check value and with zlib's crc32 over the same bytes, and pins
 * the result for paths that give no bytes.
 */
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "launcher/FileCrc32.h"
#include "tests/support/TempWorkDir.h"

class FileCrc32Test : public TempWorkDirTest
{
};

TEST_F(FileCrc32Test, TheZipArchivesCrc)
{
    WriteFileBytes("check.txt", "123456789");
    EXPECT_EQ(FileCrc32("check.txt"), 0xCBF43926u) << "the standard check value";

    // Across block boundaries, with every byte value.
    std::string bytes;
    // As 131 is odd, each full run of 256 steps yields every byte value once, and the shifted part
    // changes the order from run to run. The odd length leaves a partial block at the end.
    for (int i = 0; i < 200'003; ++i)
        bytes += static_cast<char>((i * 131) ^ (i >> 8));
    WriteFileBytes("big.bin", bytes);
    EXPECT_EQ(FileCrc32("big.bin"),
              crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

TEST_F(FileCrc32Test, NothingToReadIsZero)
{
    WriteFileBytes("empty", "");
    std::filesystem::create_directory("folder");
    // Zero is also the result for a file that can't be read, so a caller can't tell an empty file
    // from a missing one by this value.
    EXPECT_EQ(FileCrc32("empty"), 0u);
    EXPECT_EQ(FileCrc32("missing"), 0u);
    EXPECT_EQ(FileCrc32("folder"), 0u);
}
