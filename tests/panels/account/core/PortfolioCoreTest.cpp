// The portfolio panel's header values and saved state, headless.
#include <locale>
#include <string>

#include <gtest/gtest.h>

#include "engine/TableSchemas.h"
#include "panels/account/core/PortfolioHeader.h"
#include "panels/account/core/PortfolioState.h"
#include "tables/DataRow.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"

namespace portfolio_core_test
{
// Text and colour are both judged on the rounded number, so the two cannot disagree.
TEST(PortfolioHeaderTest, NumbersShowTheirDecimalsGroupedAndColouredBySign)
{
    const std::locale& comma = CommaLocale();
    const std::locale& dot = DotLocale();
    // The locale is held by pointer so that one table can mix both separator styles. Each case
    // gives the exact text and colour expected.
    struct Case
    {
        const std::locale* locale;
        int decimals;
        double value;
        HeaderText shown;
    };
    // Separators come from the locale given and not from the global one: 1.5 with two decimals is
    // "1.50" in one and "1,50" in the other. With no decimals, 12345678.4 rounds to 12,345,678.
    const Case cases[] = {
        {&comma, 0, 0.0, {"0", kHeaderZero}},
        {&comma, 0, -2500000.0, {"-2,500,000", kHeaderNegative}},
        {&dot, 0, -2500000.0, {"-2.500.000", kHeaderNegative}},
        {&comma, 2, 1.5, {"1.50", kHeaderPositive}},
        {&dot, 2, 1.5, {"1,50", kHeaderPositive}},
        {&comma, 0, 12345678.4, {"12,345,678", kHeaderPositive}},
        // Rounded to zero it reads as zero, so it is no loss in red.
        {&comma, 2, -0.001, {"0.00", kHeaderZero}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeaderNumber(*c.locale, c.decimals, c.value), c.shown) << c.value;
}

TEST(PortfolioHeaderTest, TheHeaderStartsAtYellowZeros)
{
    // The first field is the name, which starts as an empty text without a value's colour. The
    // third is the limit ratio, the one number here shown with two decimals, so it starts at
    // "0.00".
    const auto initial = InitialPortfolioHeader(std::locale::classic());
    EXPECT_EQ(initial[0], HeaderText{});
    EXPECT_EQ(initial[1], (HeaderText{"0", kHeaderZero}));
    EXPECT_EQ(initial[2], (HeaderText{"0.00", kHeaderZero}));
    for (std::size_t i = 3; i < initial.size(); ++i)
        EXPECT_EQ(initial[i], (HeaderText{"0", kHeaderZero}));
}

TEST(PortfolioHeaderTest, ValuesComeFromTheFirstTradingLimitRow)
{
    DataTable limits;
    TableSchemas::DeclareTradingLimit(limits);
    const std::locale& comma = CommaLocale();
    // An empty table gives no header at all instead of one full of zeros, so the caller can tell
    // "nothing yet" from real zeros and leave the shown values alone.
    EXPECT_FALSE(ReadPortfolioHeader(limits, comma).has_value()) << "no row keeps the header";

    // BeginRow hands out the row to fill, and CommitRow adds it to the table. The cells have to be
    // set between the two.
    DataRow* row = limits.BeginRow();
    row->SetStringByKey("NAME", "Budi Santoso");
    row->SetDoubleByKey("TRADINGLIMIT", 0);
    row->SetDoubleByKey("LIMITRATIO", 1.5);
    row->SetDoubleByKey("CASHBALANCE", -2500000);
    row->SetDoubleByKey("DUEDATEBALANCE", 750000);
    row->SetDoubleByKey("TODAYTRANSACTION", -1250.4);
    row->SetDoubleByKey("STOCKVALUE", 10000000);
    // POINTVALUE left out: a missing cell is 0.
    limits.CommitRow();

    const auto header = ReadPortfolioHeader(limits, comma);
    // The loop below dereferences the header, so the test must stop here when there is none.
    ASSERT_TRUE(header.has_value());
    // The entries stand in the order of the header's fields, and the loop runs over the header's
    // size. A field added there needs an entry here, or the loop reads past the end. The amounts
    // lose their fraction, so -1250.4 shows as -1,250, while the ratio keeps two decimals.
    const HeaderText expected[] = {
        {"Budi Santoso", kHeaderNoColour}, {"0", kHeaderZero},           {"1.50", kHeaderPositive},
        {"-2,500,000", kHeaderNegative},   {"750,000", kHeaderPositive}, {"-1,250", kHeaderNegative},
        {"10,000,000", kHeaderPositive},   {"0", kHeaderZero},
    };
    for (std::size_t i = 0; i < header->size(); ++i)
        EXPECT_EQ((*header)[i], expected[i]) << kPortfolioHeaderFields[i].label;
}

TEST(PortfolioHeaderTest, SettlementDaysShowTheirDateAndSignedAmountAndAMissingDayKeepsItsColumn)
{
    DataTable days;
    TableSchemas::DeclareReceivablePayable(days);
    // Adds one complete row for a settlement day, counted from the trade day.
    const auto add = [&days](int day, const std::string& date, double value)
    {
        DataRow* row = days.BeginRow();
        row->SetIntByKey("DAY", day);
        row->SetStringByKey("DATE", date);
        row->SetDoubleByKey("VALUE", value);
        days.CommitRow();
    };
    // The rows begin at day 1, so the first row is not day 0.
    add(1, "2026-12-21", -2500000);
    add(2, "2026-12-22", 0);
    add(3, "2026-12-23", 99);
    const auto shown = ReadSettlementDays(days, DotLocale());
    // The place in the result is the row's DAY value and not its position in the table. The
    // missing day 0 leaves its place empty, and day 1 stays at index 1 instead of sliding forward.
    EXPECT_FALSE(shown[0].has_value()) << "no row for T + 0";
    EXPECT_EQ(shown[1], (SettlementDay{"2026-12-21", {"-2.500.000", kHeaderNegative}}));
    EXPECT_EQ(shown[2], (SettlementDay{"2026-12-22", {"0", kHeaderZero}}));
}

TEST(PortfolioHeaderTest, DarkAndMaterialTurnTheTradeDayYellow)
{
    // The look is chosen by theme name: "Dark" and "Material" set the flag, "Classic" does not.
    EXPECT_TRUE(PortfolioLookOf("Dark").tradeDayYellow);
    EXPECT_EQ(PortfolioLookOf("Dark").foreground, 0xF0F0F0);
    EXPECT_TRUE(PortfolioLookOf("Material").tradeDayYellow);
    EXPECT_FALSE(PortfolioLookOf("Classic").tradeDayYellow);
    EXPECT_EQ(PortfolioLookOf("Classic").background, 0x101010);
}

TEST(PortfolioStateTest, TheSavedTextSplitsIntoAccountAndBothGridsSettings)
{
    struct Case
    {
        std::string text;
        PortfolioState state;
    };
    // The account is everything before the first bracket, and the two bracketed parts follow in
    // fixed order. Either may be empty or missing. A part without its closing bracket is still
    // taken, so "[a=1" gives "a=1".
    const Case cases[] = {
        {"0011D0001[a=1;b=2][c=3]", {"0011D0001", "a=1;b=2", "c=3"}},
        {"0011D0001[a=1][]", {"0011D0001", "a=1", ""}},
        {"0011D0001[][c=3]", {"0011D0001", "", "c=3"}},
        {"0011D0001", {"0011D0001", "", ""}},
        {"", {"", "", ""}},
        {"0011D0001[a=1", {"0011D0001", "a=1", ""}},
        {"[x][y]", {"", "x", "y"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadPortfolioState(c.text), c.state) << c.text;

    const PortfolioState state{"0022M0003", "p", "c"};
    // The flag decides whether the grids' settings are written. Without them the text is the bare
    // account, which reads back with both settings empty, as in the fourth case above.
    EXPECT_EQ(WritePortfolioState(state, true), "0022M0003[p][c]");
    EXPECT_EQ(WritePortfolioState(state, false), "0022M0003");
    // Reading must undo writing, so a change to one of the two has to be made in the other.
    EXPECT_EQ(ReadPortfolioState(WritePortfolioState(state, true)), state);
}
} // namespace portfolio_core_test
