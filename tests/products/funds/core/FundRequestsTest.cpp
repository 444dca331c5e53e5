// The fund service's addresses and account bodies, how a checkIFUA reply
// is read, and the product list's three filter rules.
#include <string>

#include <gtest/gtest.h>

#include "engine/servers/ServerSettings.h"
#include "products/funds/core/FundFilters.h"
#include "products/funds/core/FundRequests.h"

namespace fund_requests_test
{
using FundRequests::IfuaStatus;

// AccountBody's result is compared as a whole string, so the key's spelling, the missing spaces
// and the unquoted number are all fixed. Only the leading digits of an account count: "0011D0001"
// stops at the D and gives 11, "0012345" loses its zeros, and "ABCDE" and "" give 0. "99999999999"
// is beyond a 32-bit int and also gives 0, not the type's largest value.
TEST(FundRequestsTest, AccountBodiesCarryTheAccountAsAJsonInteger)
{
    const struct
    {
        const char* key;
        const char* account;
        const char* body;
    } cases[] = {
        {FundRequests::TradingAccKey, "12345", R"({"tradingAcc":12345})"},
        {FundRequests::CustIdKey, "12345", R"({"custId":12345})"},
        {FundRequests::TradingAccKey, "0012345", R"({"tradingAcc":12345})"},
        {FundRequests::CustomerNoKey, "0011D0001", R"({"customer_no":11})"},
        {FundRequests::CustomerNoKey, "ABCDE", R"({"customer_no":0})"},
        {FundRequests::CustomerNoKey, "", R"({"customer_no":0})"},
        {FundRequests::TradingAccKey, "99999999999", R"({"tradingAcc":0})"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FundRequests::AccountBody(c.key, c.account), c.body) << c.account;
}

// The two ports differ, so a URL built from m_Port would show 80 in place of 8443. The operation's
// name becomes the last part of the path unchanged.
TEST(FundRequestsTest, EachOperationGoesToTheServersHttpsPort)
{
    ServerSettings settings;
    settings.m_Server = "trade.example.co.id";
    settings.m_Port = "80";
    settings.m_SecurePort = "8443";
    EXPECT_EQ(FundRequests::ServiceUrl(settings, "portfolio"),
              "https://trade.example.co.id:8443/tk2/retiko/portfolio");
    EXPECT_EQ(FundRequests::ServiceUrl(settings, "listProduct"),
              "https://trade.example.co.id:8443/tk2/retiko/listProduct");
}

// The words rank NOT_EXIST, then EXISTS, then PENDING, wherever they stand in the text: "EXISTS
// ... NOT_EXIST" is NotExist and "PENDING then EXISTS" is Exists. The rank matters for
// "NOT_EXISTS", which contains both of the first two. Case counts, so "exists" is Unknown, and
// with the codes 0, 1, 401 and 502 the body decides nothing.
TEST(FundRequestsTest, TheFirstWordFoundInACompletedReplyDecides)
{
    const struct
    {
        int code;
        const char* body;
        IfuaStatus status;
    } cases[] = {
        {200, R"({"status":"NOT_EXIST"})", IfuaStatus::NotExist},
        {200, "IFUA NOT_EXIST, EXISTS elsewhere", IfuaStatus::NotExist},
        {200, "EXISTS ... NOT_EXIST", IfuaStatus::NotExist},
        {200, R"({"status":"EXISTS"})", IfuaStatus::Exists},
        {200, "PENDING then EXISTS", IfuaStatus::Exists},
        {200, R"({"status":"PENDING"})", IfuaStatus::Pending},
        {200, "exists", IfuaStatus::Unknown},
        {200, "NOT_EXISTS", IfuaStatus::NotExist},
        {200, "", IfuaStatus::Unknown},
        // Never a word of an error text, a gateway page or an unsent request.
        {1, "Could not resolve host: EXISTS.example", IfuaStatus::Unknown},
        {502, "<html>Bad Gateway: NOT_EXIST</html>", IfuaStatus::Unknown},
        {401, "PENDING", IfuaStatus::Unknown},
        {0, "EXISTS", IfuaStatus::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FundRequests::ReadIfuaCheck(c.code, c.body), c.status) << c.code << " " << c.body;
}

// The name filter looks for its value anywhere in the cell and ignores case. The other two want
// the whole cell to be equal, so "saham" and "Saham " both fail against "Saham".
TEST(FundRequestsTest, TheProductFiltersPassByTheirRules)
{
    const struct
    {
        // One pointer type serves the three filters because they share this signature: the chosen
        // value first, the cell's text second. Swapping the two would break the name rows, where
        // the order matters.
        bool (*passes)(std::string_view, std::string_view);
        const char* value;
        const char* cell;
        bool passed;
    } cases[] = {
        {&FundNameFilter::Passes, "abc", "ABC Fund", true},
        {&FundNameFilter::Passes, "abc", "Dana Abc", true},
        {&FundNameFilter::Passes, "ABC", "dana abc pasar uang", true},
        {&FundNameFilter::Passes, "abd", "ABC Fund", false},
        {&FundNameFilter::Passes, "ABC Fund Plus", "ABC Fund", false},
        {&FundNameFilter::Passes, "", "ABC Fund", true},
        {&FundNameFilter::Passes, "", "", true},
        {&FundNameFilter::Passes, "a", "", false},
        {&FundTypeFilter::Passes, "All Fund Type", "Pasar Uang", true},
        {&FundTypeFilter::Passes, "Saham", "Saham", true},
        {&FundTypeFilter::Passes, "Saham", "saham", false},
        {&FundTypeFilter::Passes, "Saham", "Saham ", false},
        {&FundTypeFilter::Passes, "Saham", "Campuran", false},
        {&FundTypeFilter::Passes, "all fund type", "Saham", false},
        {&ManagementFilter::Passes, "All Asset Management", "PT Tickora Manajemen Investasi", true},
        {&ManagementFilter::Passes, "PT ABC Investasi Indonesia", "PT ABC Investasi Indonesia", true},
        {&ManagementFilter::Passes, "PT ABC Investasi Indonesia", "PT Tickora Manajemen Investasi", false},
        {&ManagementFilter::Passes, "All Fund Type", "PT ABC Investasi Indonesia", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.passes(c.value, c.cell), c.passed) << "'" << c.value << "' on '" << c.cell << "'";
    // PassesAll looks at the chosen value alone, without a cell. Each filter has its own value for
    // no filtering, so "All Fund Type" is an ordinary name to ManagementFilter and matches no
    // company.
    EXPECT_TRUE(FundNameFilter::PassesAll(""));
    EXPECT_FALSE(FundNameFilter::PassesAll("a"));
    EXPECT_TRUE(FundTypeFilter::PassesAll("All Fund Type"));
    EXPECT_TRUE(ManagementFilter::PassesAll("All Asset Management"));
    EXPECT_FALSE(ManagementFilter::PassesAll("All Fund Type"));
}
} // namespace fund_requests_test
