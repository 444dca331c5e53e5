/*
 * Pins down the static helpers of MarginBanner with literal inputs and results: the tooltip chosen
 * from a server reply, the margin flag and a locale, the two recognisers of margin texts, and the
 * address that asks for the limit. Each tooltip case runs under two locales that differ only in
 * punctuation, so digit grouping has to come from the locale passed in. The tests share constant
 * texts but no changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <locale>
#include <string>

#include "app/core/MarginBanner.h"

namespace margin_banner_test
{
// Number punctuation with chosen characters, so the expected texts don't depend on which locales
// the machine has installed.
class Punct : public std::numpunct<char>
{
public:
    Punct(char separator, char point) : m_Separator(separator), m_Point(point) {}

protected:
    char do_thousands_sep() const override { return m_Separator; }
    char do_decimal_point() const override { return m_Point; }
    // The string holds one character of value 3, a group size rather than the digit "3". The last
    // size repeats, so 200000000 becomes 200.000.000.
    std::string do_grouping() const override { return "\3"; }

private:
    char m_Separator;
    char m_Point;
};

// The trailing space matters: with an empty limit text the whole tooltip is exactly this constant.
const std::string kMarginText = "Anda memiliki Rekening Margin dan limit Anda saat ini adalah Rp. ";
const std::string kLowText =
    "Nilai Ekuitas Anda saat ini belum mencukupi untuk mengajukan fasilitas margin. Klik "
    "untuk mengetahui persyaratan lebih lanjut";
const std::string kOfferText = "Limit margin yang dapat Anda peroleh saat ini adalah: Rp. ";
const std::string kOfferEnd = " klik untuk mengajukan fasilitas margin";

TEST(MarginBannerTest, TooltipFollowsTheLimitTheAccountAndTheLocale)
{
    // 199999999 and 200000000 stand on either side of the amount from which a non-margin account
    // gets the offer. A margin user gets the margin text whatever the limit, even when the reply
    // has none.
    const struct
    {
        const char* reply;
        bool marginUser;
        std::string dots;   // grouped with "."
        std::string commas; // grouped with ","
    } cases[] = {
        {"{\"data\":{\"marginLimit\":199999999}}\n", false, kLowText, kLowText},
        {"{\"data\":{\"marginLimit\":200000000}}\n", false, kOfferText + "200.000.000" + kOfferEnd,
         kOfferText + "200,000,000" + kOfferEnd},
        {"{\"data\":{\"marginLimit\":750000000}}\n", true, kMarginText + "750.000.000",
         kMarginText + "750,000,000"},
        // No "marginLimit": the limit is 0 and its text empty.
        {"{\"data\":{\"equity\":5}}\n", true, kMarginText, kMarginText},
        {"{\"data\":{\"equity\":5}}\n", false, kLowText, kLowText},
        // A broken first line stops the reading before the limit.
        {"not json\n{\"data\":{\"marginLimit\":300000000}}\n", false, kLowText, kLowText},
        // A later line wins; a broken line after it keeps what came before.
        {"{\"data\":{\"marginLimit\":100}}\n{\"data\":{\"marginLimit\":300000000}}\n{oops\n", false,
         kOfferText + "300.000.000" + kOfferEnd, kOfferText + "300,000,000" + kOfferEnd},
        {"", false, kLowText, kLowText},
    };
    // The locale takes ownership of the facet and deletes it with its last copy, so the bare `new`
    // needs no matching delete.
    const std::locale dots(std::locale::classic(), new Punct('.', ','));
    const std::locale commas(std::locale::classic(), new Punct(',', '.'));
    for (const auto& c : cases)
    {
        EXPECT_EQ(MarginBanner::MarginTooltip(c.reply, c.marginUser, dots), c.dots) << c.reply;
        EXPECT_EQ(MarginBanner::MarginTooltip(c.reply, c.marginUser, commas), c.commas) << c.reply;
    }
}

TEST(MarginBannerTest, RecognisesMarginBannersAndTargets)
{
    EXPECT_TRUE(MarginBanner::IsMarginBanner("Fasilitas Margin"));
    // Both recognisers are case-sensitive.
    EXPECT_FALSE(MarginBanner::IsMarginBanner("fasilitas margin"));
    EXPECT_TRUE(MarginBanner::IsMarginTarget("https://x.example/margin/apply"));
    EXPECT_FALSE(MarginBanner::IsMarginTarget("https://x.example/MARGIN"));
}

TEST(MarginBannerTest, TheAccountIsPercentEncodedInTheQuery)
{
    EXPECT_EQ(MarginBanner::MarginLimitUrl("https://trade.example", "0022M0003"),
              "https://trade.example/tk2/"
              "orderStatus?request=marginPortf&custId=0022M0003&brokerAccountId=0022M0003");
    // Left as they are, "&" and "=" would split the account into further query parameters. A space
    // becomes %20, not "+".
    EXPECT_EQ(MarginBanner::MarginLimitUrl("https://h:8443", "a&b=c d"),
              "https://h:8443/tk2/"
              "orderStatus?request=marginPortf&custId=a%26b%3Dc%20d&brokerAccountId=a%26b%3Dc%20d");
}
} // namespace margin_banner_test
