/*
 * Checks a once-a-day check per user: a marker file with a date decides whether it is due, a JSON
 * body asks the server, and the reply yields the token that goes into the address of a web page.
 * The token is a plain string in which "true" and "false" have meanings of their own, so the reply
 * test and the address test have to agree on them. Only the marker test touches the disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/session/SessionRequests.h"
#include "settings/DataUpdateCheck.h"
#include "tests/support/TempWorkDir.h"

namespace data_update_check_test
{
TEST(DataUpdateCheckTest, DueUnlessTheMarkerHoldsToday)
{
    // Must come first, because the marker paths below are relative.
    TempWorkDir dir;
    const std::filesystem::path marker = DataUpdateCheck::MarkerFile("pengkinian", "demo03");
    EXPECT_EQ(marker.generic_string(), "pengkinian/demo03cache.log");

    EXPECT_TRUE(DataUpdateCheck::IsDue(marker, "2026-12-16")); // missing
    EXPECT_TRUE(std::filesystem::is_directory("pengkinian"));  // the folder is made on the way

    WriteFileBytes(marker, "2026-12-15");
    EXPECT_TRUE(DataUpdateCheck::IsDue(marker, "2026-12-16")); // yesterday
    // The newline makes eleven bytes, so a marker saved by hand in an editor counts as out of
    // date.
    WriteFileBytes(marker, "2026-12-16\n");
    EXPECT_TRUE(DataUpdateCheck::IsDue(marker, "2026-12-16")); // not exactly the ten bytes

    // WriteDate adds no newline, which is what lets the exact comparison in IsDue succeed
    // afterwards.
    ASSERT_TRUE(DataUpdateCheck::WriteDate(marker, "2026-12-16"));
    EXPECT_EQ(ReadFileBytes(marker), "2026-12-16");
    EXPECT_FALSE(DataUpdateCheck::IsDue(marker, "2026-12-16")); // today
    EXPECT_TRUE(DataUpdateCheck::IsDue(marker, "2026-12-17"));

    // There but unreadable: a folder in its place (CI runs as root, so no mode bits).
    const std::filesystem::path blocked = DataUpdateCheck::MarkerFile("pengkinian", "demo04");
    std::filesystem::create_directories(blocked);
    // Not due, although no date can be read: nothing could be recorded here either, so answering
    // "due" would repeat the check every time.
    EXPECT_FALSE(DataUpdateCheck::IsDue(blocked, "2026-12-16"));
    EXPECT_FALSE(DataUpdateCheck::WriteDate(blocked, "2026-12-16"));

    // A user id never leads out of the folder.
    EXPECT_EQ(DataUpdateCheck::MarkerFile("pengkinian", "../x").parent_path(), "pengkinian");
}

TEST(DataUpdateCheckTest, BodyAndPageAddress)
{
    EXPECT_EQ(DataUpdateCheck::RequestBody("demo03"), "{\"user_id\":\"demo03\",\"platform_source\":\"5\"}");
    // The id a"b\c must get its quote and backslash escaped, or it would break out of the JSON
    // string.
    EXPECT_EQ(DataUpdateCheck::RequestBody("a\"b\\c"),
              "{\"user_id\":\"a\\\"b\\\\c\",\"platform_source\":\"5\"}");

    const std::string page = "https://site.example/pengkinian";
    EXPECT_EQ(DataUpdateCheck::PageAddress(page, "T0K", "ABC123"),
              "https://site.example/pengkinian?token=T0K&session=ABC123&source=5");
    // "true" is passed on like a real token, whereas "false" and an empty token drop the
    // parameter, and session then follows the '?'.
    EXPECT_EQ(DataUpdateCheck::PageAddress(page, "true", "S"),
              "https://site.example/pengkinian?token=true&session=S&source=5");
    EXPECT_EQ(DataUpdateCheck::PageAddress(page, "false", "S"),
              "https://site.example/pengkinian?session=S&source=5");
    EXPECT_EQ(DataUpdateCheck::PageAddress(page, "", "S"),
              "https://site.example/pengkinian?session=S&source=5");
    // Encoding turns "a&session=x" into a%26session%3Dx, so a token cannot add a parameter of its
    // own.
    EXPECT_EQ(DataUpdateCheck::PageAddress(page, "a&session=x", "b c"),
              "https://site.example/pengkinian?token=a%26session%3Dx&session=b%20c&source=5");
}

TEST(DataUpdateCheckTest, ReplyGivesTheToken)
{
    // Each line of a reply is its own JSON value. Only a boolean true asks for the page: with a
    // string token it gives that token, and with none, or with the number 7, it gives "true". A
    // later false does not undo "abc". A line that is not JSON ends the reading, so "broken"
    // before a good line gives "false", while the array [1,2] is merely skipped.
    const struct
    {
        const char* reply;
        const char* token;
    } cases[] = {
        {"{\"requires_pengkinian\":true,\"token\":\"abc\"}\n", "abc"},
        {"{\"requires_pengkinian\":true}\n", "true"},
        {"{\"requires_pengkinian\":true,\"token\":7}", "true"},
        {"{\"requires_pengkinian\":false,\"token\":\"abc\"}\n", "false"},
        {"{\"requires_pengkinian\":\"true\",\"token\":\"abc\"}\n", "false"},
        {"{\"requires_pengkinian\":true,\"token\":\"abc\"}\n{\"requires_pengkinian\":false}\n", "abc"},
        {"{\"requires_pengkinian\":true,\"token\":\"abc\"}\nbroken\n{\"requires_pengkinian\":true,\"token\":"
         "\"x\"}",
         "abc"},
        {"broken\n{\"requires_pengkinian\":true,\"token\":\"abc\"}\n", "false"},
        {"[1,2]\n{\"requires_pengkinian\":true,\"token\":\"b\"}\n", "b"},
        {"", "false"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionRequests::RequiresPengkinianToken(c.reply), c.token) << c.reply;
}
} // namespace data_update_check_test
