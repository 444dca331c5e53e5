/*
 * Builds the terms page from two link addresses and inspects the returned HTML as plain text, by
 * counting tags and by slicing it at its list items. The first test covers the structure and the
 * place of each link, the second what happens to characters with a meaning in HTML and to an empty
 * address. Both rely on the same counting helper, so its exact matching decides what they prove.
 */
#include <string>

#include <gtest/gtest.h>

#include "orders/core/AdvancedOrderTerms.h"

namespace advanced_order_terms_test
{
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    // The search resumes behind the whole match, so matches never overlap: "aa" counts once in
    // "aaa". The part must not be empty, or the same position would be found for ever.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

TEST(AdvancedOrderTermsTest, ThePageHasItsHeadingThirteenClausesAndBothLinksTargets)
{
    const std::string page =
        AdvancedOrderTerms::Page("https://idx.example/guide.pdf", "https://docs.example/manual.pdf");
    EXPECT_NE(page.find("<p align=\"center\"><b><u>"), std::string::npos);
    EXPECT_EQ(Count(page, "<li>"), 13u);
    EXPECT_EQ(Count(page, "<p align=\"justify\">"), 13u);
    EXPECT_EQ(Count(page, "<i>"), 13u) << "every clause has its English translation in italics";
    EXPECT_NE(page.find("face=\"Arial\""), std::string::npos);
    // The first clause links the guidelines, the second the manual, in both languages.
    const std::size_t second = page.find("<li>", page.find("<li>") + 1);
    const std::size_t third = page.find("<li>", second + 1);
    EXPECT_EQ(Count(page.substr(0, second), "href=\"https://idx.example/guide.pdf\""), 2u);
    EXPECT_EQ(Count(page.substr(second, third - second), "href=\"https://docs.example/manual.pdf\""), 2u);
    EXPECT_EQ(page.find('@'), std::string::npos) << "no mark is left in the page";
}

TEST(AdvancedOrderTermsTest, ASettingsValueCannotChangeThePagesMarkup)
{
    const std::string page = AdvancedOrderTerms::Page("https://a.example/?x=\"><script>&", "");
    EXPECT_NE(page.find("href=\"https://a.example/?x=&quot;&gt;&lt;script&gt;&amp;\""), std::string::npos);
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(Count(page, "href=\"\""), 2u) << "an empty target stays an empty attribute";
}
} // namespace advanced_order_terms_test
