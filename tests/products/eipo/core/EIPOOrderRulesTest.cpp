// What the e-IPO order windows compute: the book-building price list, the
// volume and total, "All Limit", the limit reply, the input checks, the
// logo's image kind and the warrants text.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "products/eipo/core/EIPOOrderRules.h"
#include "tests/support/CommaLocale.h"

namespace eipo_order_rules_test
{
using namespace EIPOOrderRules;

// Both ends are included when the steps land on them: Range(505, 520, 5) gives 505, 510, 515 and
// 520. The step must be positive, or the loop would not end as intended.
std::vector<int> Range(int from, int to, int step)
{
    std::vector<int> prices;
    for (int price = from; price <= to; price += step)
        prices.push_back(price);
    return prices;
}

// Takes the first list by value, so it can be extended and returned without touching the caller's
// list.
std::vector<int> Join(std::vector<int> first, const std::vector<int>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The step depends on the price just reached, not on the start of the range: from 195 it goes by 1
// up to 200, then by 2 to 202 and 204, and stops because 206 is past 205.
TEST(EIPOOrderRulesTest, BookPriceListsStepByTheBandOfEachPrice)
{
    struct Case
    {
        const char* text;
        std::vector<int> prices;
    };
    // The lower price decides whether there is a list at all: text, 0 or a number too large for an
    // int gives none. If only the upper price is missing, too large or below the lower one, the
    // list holds the lower price alone.
    const Case cases[] = {
        {"100 - 120", Range(100, 120, 1)},
        {"195 - 205", {195, 196, 197, 198, 199, 200, 202, 204}},
        {"480 - 520", Join(Range(480, 500, 2), Range(505, 520, 5))},
        {"4990 - 5050", {4990, 5000, 5025, 5050}},
        {"150 - 150", {150}},
        {"120 - 100", {120}},
        {"100 -", {100}},
        {"100", {100}},
        {"", {}},
        {"abc", {}},
        {"0 - 100", {}},
        {"99999999999 - 1", {}},
        {"100 - 99999999999", {100}},
        // The steps end at the highest price the exchange knows, never past an int.
        {"1999999990 - 2147483647", {1999999990, 2000000000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BookPriceList(c.text), c.prices) << '"' << c.text << '"';
    // Both ends count: 120 - 100 + 1 = 21.
    EXPECT_EQ(BookPriceList("100 - 120").size(), 21U);
}

TEST(EIPOOrderRulesTest, VolumeAndTotalFollowTheLocale)
{
    // Whole lots, grouped as the locale groups; a text that does not read
    // stays as typed and stands for none.
    const Volume comma = ReadVolume("1250", CommaLocale());
    EXPECT_EQ(comma.text, "1,250");
    EXPECT_EQ(comma.lots, 1250);
    // The dot groups thousands in this locale, so 1.250 is 1250 lots and not one and a quarter.
    const Volume dot = ReadVolume("1.250", DotLocale());
    EXPECT_EQ(dot.text, "1.250");
    EXPECT_EQ(dot.lots, 1250);
    // These texts are fractions, use the separator the wrong way round for their locale, or are no
    // number. 1,250 must not become 1250 or 1 lot in the dot locale; it gives 0 lots and the typed
    // text is left for the user to correct.
    for (const auto& [text, numbers] : {std::pair<const char*, std::locale>{"12.5", CommaLocale()},
                                        {"12,5", DotLocale()},
                                        {"1,250", DotLocale()},
                                        {"abc", CommaLocale()}})
    {
        EXPECT_EQ(ReadVolume(text, numbers).text, text);
        EXPECT_EQ(ReadVolume(text, numbers).lots, 0) << text;
    }
    // An empty field is not treated like an unreadable one: its text becomes 0 instead of staying
    // as typed.
    EXPECT_EQ(ReadVolume("", CommaLocale()).text, "0");
    // The total counts shares, 100 to a lot: 1000 x 5 x 100 = 500,000.
    EXPECT_EQ(TotalText(1000, 5, CommaLocale()), "500,000");
    EXPECT_EQ(TotalText(1000, 5, DotLocale()), "500.000");
}

// The room is the limit less what is outstanding, divided by the price of one lot and rounded
// down: 7,500,000 / (500 x 100) = 150 lots.
TEST(EIPOOrderRulesTest, AllLimitBuysWhatTheRoomLeaves)
{
    EXPECT_EQ(AllLimitLots(10'000'000, 2'500'000, 500), 150);
    EXPECT_EQ(LimitText(10'000'000, 2'500'000, CommaLocale()), "Rp. 7,500,000");
    // The limit is above what a 32-bit int can hold, so the amounts must stay in a wider type:
    // 5,000,000,000 / 100,000 = 50,000.
    EXPECT_EQ(AllLimitLots(5'000'000'000.0, 0, 1000), 50'000);
    // Fractions go before the division: 99,999.9 buys no second lot at 500.
    EXPECT_EQ(AllLimitLots(99'999.9, 0, 500), 1);
    // Price 0 has to be caught before the division; the answer is 0 lots, not an error.
    EXPECT_EQ(AllLimitLots(10'000'000, 0, 0), 0) << "price 0";
    EXPECT_EQ(AllLimitLots(0, 0, 500), 0) << "no limit";
    EXPECT_EQ(AllLimitLots(2'000'000, 2'000'000, 500), 0) << "all used";
    EXPECT_FALSE(HasRoom(2'000'000, 3'000'000));
    // Amounts no whole rupiah can hold are cut to what can.
    EXPECT_EQ(AllLimitLots(1e300, 0, 1), 90'071'992'547'409);
    // The room is cut to a whole amount that can be held while one lot still costs far more, so
    // nothing can be bought.
    EXPECT_EQ(AllLimitLots(1e300, -1e300, 1e300), 0);
    // NaN fails every ordered comparison and converting it to an integer is undefined, so it needs
    // a check of its own.
    EXPECT_EQ(AllLimitLots(std::numeric_limits<double>::quiet_NaN(), 0, 100), 0);
    // With more outstanding than the limit allows, the text stops at 0 and does not show a
    // negative amount.
    EXPECT_EQ(LimitText(2'000'000, 3'000'000, CommaLocale()), "Rp. 0");
}

// The two numbers are passed by reference and change only when the outcome is Stored. In the other
// cases the caller keeps what it had, so a late or failed reply cannot overwrite the shown limit.
TEST(EIPOOrderRulesTest, LimitRepliesStoreOnlyTheAccountsNumbers)
{
    struct Case
    {
        const char* name;
        int code;
        std::string body;
        LimitOutcome outcome;
        std::string message;
        double bookLimit;
        double outstanding;
    };
    // The code picks the message: 500 gives the status and ignores a readable body, 1 gives the
    // body as the error text, and 200 or 0 has the body parsed, with the parser's error number if
    // that fails. An object without a text custid, or an array, is ignored without a message. Each
    // number is taken by itself: a booklimit sent as text leaves the old one, while outstanding is
    // still stored.
    const Case cases[] = {
        {"equal", 200, R"({"custid":"0011D0001","booklimit":10000000,"outstanding":2500000.5})",
         LimitOutcome::Stored, "", 10'000'000, 2'500'000.5},
        {"other account", 200, R"({"custid":"0011D0002","booklimit":10000000})", LimitOutcome::OtherAccount,
         "Different Account", 1, 2},
        {"not JSON", 200, "<html>", LimitOutcome::Unreadable, "Process EIPO Cust Limit: 3", 1, 2},
        {"empty", 200, "", LimitOutcome::Unreadable, "Process EIPO Cust Limit: 1", 1, 2},
        {"no custid", 200, R"({"booklimit":10000000})", LimitOutcome::Ignored, "", 1, 2},
        {"custid a number", 200, R"({"custid":11,"booklimit":10000000})", LimitOutcome::Ignored, "", 1, 2},
        {"an array", 200, R"([{"custid":"0011D0001"}])", LimitOutcome::Ignored, "", 1, 2},
        {"booklimit a string", 200, R"({"custid":"0011D0001","booklimit":"9","outstanding":3})",
         LimitOutcome::Stored, "", 1, 3},
        {"status 500", 500, R"({"custid":"0011D0001","booklimit":9})", LimitOutcome::Unreadable,
         "Process EIPO Cust Limit: HTTP status 500", 1, 2},
        {"nothing sent", 0, "", LimitOutcome::Unreadable, "Process EIPO Cust Limit: 1", 1, 2},
        {"failed transfer", 1, "Couldn't connect to server", LimitOutcome::Unreadable,
         "Process EIPO Cust Limit: Couldn't connect to server", 1, 2},
    };
    for (const Case& c : cases)
    {
        // Starting values that no stored reply here uses together, set anew for each case, so an
        // untouched number can be told from a written one.
        double bookLimit = 1;
        double outstanding = 2;
        const LimitReading reading = ReadCustLimit(c.code, c.body, "0011D0001", bookLimit, outstanding);
        EXPECT_EQ(reading.outcome, c.outcome) << c.name;
        EXPECT_EQ(reading.message, c.message) << c.name;
        EXPECT_EQ(bookLimit, c.bookLimit) << c.name;
        EXPECT_EQ(outstanding, c.outstanding) << c.name;
    }
}

// The answers are checked in a fixed order: price, volume, prospectus, terms. Only the first that
// fails is reported, so the row with everything missing names the price alone in book building.
TEST(EIPOOrderRulesTest, CheckOrderSaysTheFirstMissingAnswer)
{
    constexpr const char* kPrice = "Please select Price";
    constexpr const char* kVolume = "Please Enter Volume";
    constexpr const char* kProspectus = "Please Read the Prospectus";
    constexpr const char* kTerms =
        "You Have to agree to the Terms and Conditions before submitting IPO Orders";
    struct Case
    {
        OrderInput input;
        const char* bookBuilding;
        const char* offering;
    };
    // Converted to double before adding 1, because adding to the largest int would overflow. The
    // result, 2,147,483,648, is exact in a double.
    const double tooMany = static_cast<double>(std::numeric_limits<int>::max()) + 1;
    // A lot is valid only if at least 1 is left after cutting the fraction, so 0.4 counts as no
    // volume. The offering skips the price check: price 0 with 10 lots passes there but fails in
    // book building.
    const Case cases[] = {
        {{0, 0, false, false}, kPrice, kVolume},
        {{100, 0, false, false}, kVolume, kVolume},
        {{100, -5, true, true}, kVolume, kVolume},
        {{100, 0.4, true, true}, kVolume, kVolume},
        {{100, tooMany, true, true}, kVolume, kVolume},
        {{100, 10, false, true}, kProspectus, kProspectus},
        {{100, 10, true, false}, kTerms, kTerms},
        {{100, 10, true, true}, "", ""},
        {{0, 10, true, true}, kPrice, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(CheckOrder(c.input, true), c.bookBuilding) << c.input.price << " x " << c.input.lot;
        EXPECT_EQ(CheckOrder(c.input, false), c.offering) << c.input.price << " x " << c.input.lot;
    }
    EXPECT_EQ(TruncatedInt(20.9), 20);
    // A value past the int range is held at the largest int, as a plain cast would be undefined.
    EXPECT_EQ(TruncatedInt(1e12), std::numeric_limits<int>::max());
}

// The search ignores case and does not need the text at the end of the path, so .PNG.bak is still
// a PNG. An unlisted ending such as .gif leaves the kind to detection.
TEST(EIPOOrderRulesTest, LogoKindIsFoundAnywhereInThePath)
{
    EXPECT_EQ(LogoImageKind("eipo/NUSA.PNG.bak"), ImageKind::Png);
    EXPECT_EQ(LogoImageKind("eipo/NUSA.gif"), ImageKind::Detect);
    EXPECT_EQ(LogoImageKind("eipo/a.jpeg"), ImageKind::Jpeg);
    EXPECT_EQ(LogoImageKind("eipo/a.bmp.png"), ImageKind::Bmp) << "the first text of the list wins";
    EXPECT_EQ(LogoImageKind(""), ImageKind::Detect);
}

TEST(EIPOOrderRulesTest, WarrantsNeedBothRatios)
{
    EXPECT_EQ(WarrantText(1, 5), "1 warrant(s) for every 5 stock(s)");
    EXPECT_EQ(WarrantText(0, 5), "-");
    EXPECT_EQ(WarrantText(1, 0), "-");
    // Two negative ratios have a positive product, so each has to be checked on its own.
    EXPECT_EQ(WarrantText(-1, -5), "-");
}
// Unlike BookPriceList, an unreadable text gives a list holding only 0, not an empty one. The
// selection is a zero-based index into the prices, or -1 for no choice.
TEST(EIPOOrderRulesTest, AmendPriceListsChooseTheOldPriceOnlyInARange)
{
    struct Case
    {
        const char* text;
        int oldPrice;
        std::vector<int> prices;
        int shown;
        int selection;
    };
    // In 190-210 the prices 190 to 200 take indexes 0 to 10, so 202 is 11. An old price between
    // two steps, such as 203, is still shown but not selected. Without a real range, as in 5000 or
    // 5000-5000, the shown price is the list's own and nothing is selected, even when the old
    // price equals it.
    const Case cases[] = {
        {"100-110", 105, Range(100, 110, 1), 105, 5},
        {"190-210", 202, Join(Range(190, 200, 1), Range(202, 210, 2)), 202, 11},
        {"480-520", 510, Join(Range(480, 500, 2), Range(505, 520, 5)), 510, 12},
        {"1950-2050", 2050, Join(Range(1950, 2000, 5), Range(2010, 2050, 10)), 2050, 15},
        {"4990-5100", 4990, Join({4990}, Range(5000, 5100, 25)), 4990, 0},
        {"100-205", 203, Join(Range(100, 200, 1), {202, 204}), 203, -1},
        {"+100 - 110", 100, Range(100, 110, 1), 100, 0},
        {"5000", 5100, {5000}, 5000, -1},
        {"5000-5000", 5000, {5000}, 5000, -1},
        {"", 1000, {0}, 0, -1},
        {"abc-", 1000, {0}, 0, -1},
        {"-100 - 200", 150, {0}, 0, -1},
    };
    for (const Case& c : cases)
    {
        const AmendPrices list = AmendPriceList(c.text, c.oldPrice);
        EXPECT_EQ(list.prices, c.prices) << '"' << c.text << '"';
        EXPECT_EQ(list.oldPrice, c.shown) << '"' << c.text << '"';
        EXPECT_EQ(list.selection, c.selection) << '"' << c.text << '"';
    }
}

// What the order already holds is added to the room: 50,000,000 - 10,000,000 + 1,000,000 =
// 41,000,000. At 110,000 a lot that is 372.7, cut to 372.
TEST(EIPOOrderRulesTest, AmendAllLimitBuysBackWhatTheOrderHolds)
{
    // 10 lots at 1,000 hold 1,000,000; with 40,000,000 of room at 1,100 that is 372 lots.
    constexpr double kHeld = 10.0 * 1000 * kLotShares;
    EXPECT_EQ(AmendRoom(50'000'000, 10'000'000, kHeld), 41'000'000);
    EXPECT_EQ(AllLimitLots(50'000'000, 10'000'000, 1100, kHeld), 372);
    // The held amount is added only if the limit leaves room without it; otherwise the result
    // would be 1,000,000 here.
    EXPECT_EQ(AmendRoom(10'000'000, 10'000'000, kHeld), 0) << "limit equal to outstanding";
    EXPECT_EQ(AllLimitLots(10'000'000, 10'000'000, 1100, kHeld), 0);
    EXPECT_EQ(AllLimitLots(50'000'000, 10'000'000, 0, kHeld), 0) << "price 0";
}

// Differs from CheckOrder in letting a volume of 0 through; only a number outside the int range is
// refused. The price is asked for in book building alone.
TEST(EIPOOrderRulesTest, AmendsNeedAPriceAndAVolumeThatFitsAnInt)
{
    constexpr double kPastInt = 2'147'483'648.0;
    EXPECT_EQ(CheckAmend(1000, 10, true), "");
    EXPECT_EQ(CheckAmend(1000, 0, true), "") << "the service judges the volume";
    EXPECT_EQ(CheckAmend(0, 10, true), "Please select Price");
    EXPECT_EQ(CheckAmend(0, 10, false), "") << "the offering's price is fixed";
    EXPECT_EQ(CheckAmend(1000, kPastInt, true), "Please Enter Volume");
    EXPECT_EQ(CheckAmend(1000, kPastInt - 1, false), "");
    // The smallest int is -2,147,483,648, so the first value to fail is one below it, which a
    // double still holds exactly.
    EXPECT_EQ(CheckAmend(1000, -kPastInt - 1, false), "Please Enter Volume");
}
} // namespace eipo_order_rules_test
