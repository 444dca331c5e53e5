/*
 * Checks that a user id of any form becomes a single file name directly inside the given folder.
 */
#include <gtest/gtest.h>

#include "settings/UserCacheFile.h"

TEST(UserCacheFileTest, TheUserIdNeverLeavesTheFolder)
{
    // A leading dot, slashes, backslashes and colons each become '_', so ".." gives "_." and then
    // "cache.log".
    const struct
    {
        const char* id;
        const char* file;
    } cases[] = {
        {"demo01", "advorder/demo01cache.log"},
        {"budi.santoso@example.co.id", "advorder/budi.santoso@example.co.idcache.log"},
        {"../../etc/passwd", "advorder/_._.._etc_passwdcache.log"},
        {"..", "advorder/_.cache.log"},
        {"a\\b:c", "advorder/a_b_ccache.log"},
        {"/abs", "advorder/_abscache.log"},
        {"", "advorder/cache.log"},
    };
    for (const auto& c : cases)
    {
        const std::filesystem::path file = UserCacheFile("advorder", c.id);
        EXPECT_EQ(file.generic_string(), c.file) << c.id;
        EXPECT_EQ(file.parent_path(), "advorder") << c.id;
    }
    // The explicit length keeps the zero byte in the id, and it is replaced like a slash.
    EXPECT_EQ(UserCacheFile("advorder", std::string("a\0b", 3)).generic_string(), "advorder/a_bcache.log");
}
