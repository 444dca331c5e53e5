/*
 * Runs IsWebLink over a table of addresses, each paired with the answer it must give. A link
 * counts when it has the scheme http or https, in either case, and a host; a space or line break
 * in the address refuses it.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "ui/core/WebLink.h"

namespace
{
struct LinkCase
{
    const char* url;
    bool web;
};

// gtest finds this through the argument's namespace and names a failing case by its address, so it
// stays beside LinkCase.
void PrintTo(const LinkCase& c, std::ostream* out)
{
    *out << '"' << c.url << '"';
}

class IsWebLinkTest : public testing::TestWithParam<LinkCase>
{
};

TEST_P(IsWebLinkTest, OnlyHttpAndHttpsAddressesWithAHostAreWebLinks)
{
    EXPECT_EQ(IsWebLink(GetParam().url), GetParam().web);
}

// A port or a user name alone is no host.
INSTANTIATE_TEST_SUITE_P(
    Links, IsWebLinkTest,
    testing::Values(LinkCase{"https://www.example.co.id/promo", true}, LinkCase{"http://example.com", true},
                    LinkCase{"HTTPS://EXAMPLE.COM/A?b=c#d", true}, LinkCase{"https://127.0.0.1:8443/x", true},
                    LinkCase{"https://user@example.com/", true}, LinkCase{"", false},
                    LinkCase{"https://", false}, LinkCase{"https:///etc/passwd", false},
                    LinkCase{"https://:443/", false}, LinkCase{"https://user@/", false},
                    LinkCase{"file:///etc/passwd", false}, LinkCase{"javascript:alert(1)", false},
                    LinkCase{"ftp://example.com/a", false}, LinkCase{"mailto:cs@example.com", false},
                    LinkCase{"www.example.com", false}, LinkCase{"/usr/bin/xterm", false},
                    LinkCase{"httpx://example.com", false}, LinkCase{" https://example.com", false},
                    LinkCase{"https://example.com/a b", false},
                    LinkCase{"https://example.com/\n--x", false}));
} // namespace
