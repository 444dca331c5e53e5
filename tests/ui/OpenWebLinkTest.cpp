/*
 * Checks that OpenWebLink hands an https address unchanged to the launcher and returns true, while
 * a file URL and a plain path return false and reach no launcher.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ui/core/WebLink.h"

TEST(OpenWebLink, HandsOnlyWebLinksToTheBrowser)
{
    std::vector<std::string> opened;
    WebLink::ScopedLauncher browser(
        [&opened](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });

    EXPECT_TRUE(OpenWebLink("https://www.example.co.id/promo"));
    EXPECT_FALSE(OpenWebLink("file:///etc/passwd"));
    EXPECT_FALSE(OpenWebLink("/usr/bin/xterm"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.co.id/promo"});
}
