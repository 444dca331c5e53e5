/*
 * Checks that requests land as whole lines in one text file per local day, also when several
 * threads write at once. Each test opens a log with a folder and a time, which picks the day's
 * file, appends to it and reads the raw bytes back. The logs being read back live in inner scopes,
 * so they are destroyed before the file is read.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempWorkDir.h"
#include "transport/DailyRequestLog.h"

namespace
{
// std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2. Going through
// mktime keeps the expected texts the same in whatever time zone the tests run.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies; 0 could shift summer
    // times by an hour.
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// For "a\r\nb\r\n" start moves from 0 to 3 to 6, the size of the text. An unfinished last line is
// not returned and leaves start short of the size, which fails the check.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start))
    {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "every line ends with CR LF";
    return lines;
}

class DailyRequestLogTest : public TempWorkDirTest
{
protected:
    const std::filesystem::path m_Folder = m_WorkDir.Path() / "Tickora" / "LOG";
};

TEST_F(DailyRequestLogTest, TimesAndFileNamesAreLocal)
{
    const std::time_t evening = LocalTime(2024, 3, 15, 23, 59, 59);
    EXPECT_EQ(DailyRequestLog::FormatTime(evening), "2024-03-15 23:59:59");
    EXPECT_EQ(DailyRequestLog::FileName(evening), "2024-03-15.txt");
    EXPECT_EQ(DailyRequestLog::FormatTime(LocalTime(2024, 1, 2, 3, 4, 5)), "2024-01-02 03:04:05");
}

TEST_F(DailyRequestLogTest, CreatesTheFoldersAndAppendsWholeLines)
{
    const std::time_t when = LocalTime(2024, 3, 15, 9, 30, 0);
    {
        DailyRequestLog log;
        ASSERT_TRUE(log.Open(m_Folder, when));
        EXPECT_TRUE(log.Append("first"));
    }
    {
        DailyRequestLog log;
        ASSERT_TRUE(log.Open(m_Folder, when));
        EXPECT_TRUE(log.Append("second"));
    }
    EXPECT_EQ(ReadFileBytes(m_Folder / "2024-03-15.txt"), "first\r\nsecond\r\n");
}

TEST_F(DailyRequestLogTest, RequestsOnEitherSideOfMidnightGoToTheirOwnDays)
{
    const std::time_t beforeMidnight = LocalTime(2024, 3, 15, 23, 59, 59);
    // One second more turns 23:59:59 into 00:00:00 of the next day.
    for (const std::time_t when : {beforeMidnight, beforeMidnight + 1})
    {
        DailyRequestLog log;
        ASSERT_TRUE(log.Open(m_Folder, when));
        log.Append(DailyRequestLog::FormatTime(when));
    }
    EXPECT_EQ(ReadFileBytes(m_Folder / "2024-03-15.txt"), "2024-03-15 23:59:59\r\n");
    EXPECT_EQ(ReadFileBytes(m_Folder / "2024-03-16.txt"), "2024-03-16 00:00:00\r\n");
}

TEST_F(DailyRequestLogTest, ConcurrentWritersNeverInterleave)
{
    constexpr int kWriters = 8;
    constexpr int kLines = 100;
    const std::time_t when = LocalTime(2024, 3, 15, 10, 0, 0);
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer)
    {
        writers.emplace_back(
            [&, writer]
            {
                for (int line = 0; line < kLines; ++line)
                {
                    // A new log for each line means the threads share only the file, not an object
                    // with a lock of its own.
                    DailyRequestLog log;
                    log.Open(m_Folder, when);
                    // Each writer repeats its own letter, so a line mixed from two writers would
                    // hold two different letters.
                    log.Append(std::string(300, static_cast<char>('a' + writer)));
                }
            });
    }
    for (std::thread& writer : writers)
        writer.join();

    const auto lines = Lines(ReadFileBytes(m_Folder / "2024-03-15.txt"));
    // Open and Append results are ignored in the threads; a lost line shows here, as fewer than
    // 800.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kWriters * kLines));
    for (const std::string& line : lines)
        EXPECT_EQ(line, std::string(300, line.front()));
}

TEST_F(DailyRequestLogTest, AFolderThatCannotBeMadeLeavesNothingToWrite)
{
    // A plain file takes the parent folder's name, so "LOG" cannot be created beneath it.
    WriteFileBytes(m_WorkDir.Path() / "blocked", "a file where the folder should be");
    DailyRequestLog log;
    EXPECT_FALSE(log.Open(m_WorkDir.Path() / "blocked" / "LOG", std::time(nullptr)));
    EXPECT_FALSE(log.Append("lost"));
}
} // namespace
