// How a watch list's codes are sorted before its window lists them: each
// once, in order, up to the list's size, stocks apart from the codes no
// stock has, and what the customer is told of the rest.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/PersonalQuoteCodes.h"

namespace personal_quote_codes_test
{
using Codes = std::vector<std::string>;

PersonalQuoteCodes Sort(const Codes& codes, std::size_t limit)
{
    const std::set<std::string, std::less<>> stocks = {"BBCA", "TLKM", "ASII"};
    return SortPersonalQuoteCodes(codes, limit,
                                  [&](std::string_view code) { return stocks.count(code) > 0; });
}

TEST(PersonalQuoteCodesTest, CodesAreListedOnceInOrderAndOnlyStocksAreSubscribed)
{
    const PersonalQuoteCodes sorted = Sort({"TLKM", "", "ZZZZ", "BBCA", "TLKM", "bbca", "ZZZZ"}, 10);
    EXPECT_EQ(sorted.listed, (Codes{"TLKM", "ZZZZ", "BBCA", "bbca"}));
    EXPECT_EQ(sorted.stocks, (Codes{"TLKM", "BBCA"}));
    EXPECT_EQ(sorted.unknown, (Codes{"ZZZZ", "bbca"}));
    EXPECT_EQ(sorted.leftOut, 0u);

    // The limit counts distinct codes; a repeat after it is no code left out.
    const PersonalQuoteCodes cut = Sort({"BBCA", "ZZZZ", "BBCA", "TLKM", "ASII", "TLKM"}, 2);
    EXPECT_EQ(cut.listed, (Codes{"BBCA", "ZZZZ"}));
    EXPECT_EQ(cut.leftOut, 3u);
}

TEST(PersonalQuoteCodesTest, TheNoticeNamesTheFirstUnknownCodesAndTheLimit)
{
    EXPECT_EQ(PersonalQuoteLoadNotice("LQ", Sort({"BBCA", "TLKM"}, 10), 10), "");
    EXPECT_EQ(PersonalQuoteLoadNotice("LQ", Sort({"BBCA", "ZZZZ"}, 10), 10),
              "The list \"LQ\" names ZZZZ, which is no listed stock: it gets no quotes.");
    Codes many;
    for (int i = 0; i < 12; ++i)
        many.push_back("Z" + std::to_string(i));
    EXPECT_EQ(PersonalQuoteLoadNotice("LQ", Sort(many, 20), 20),
              "The list \"LQ\" names 12 codes that are no listed stocks: Z0, Z1, Z2, Z3, Z4, Z5, Z6, Z7, Z8, "
              "Z9 and 2 more. They get no quotes.");
    EXPECT_EQ(PersonalQuoteLoadNotice("LQ", Sort({"BBCA", "TLKM", "ASII"}, 2), 2),
              "The list \"LQ\" holds 3 codes, more than the 2 a list can hold: the first 2 are kept, and its "
              "file is left as it is (Save List As keeps these under a name).");
}
} // namespace personal_quote_codes_test
