// The trailing orders' rules without a window: the trailing step, the
// trigger price's steps and reading, both confirmations and the request's
// values.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "orders/core/TrailingOrderTicket.h"
#include "tests/support/CommaLocale.h"
#include "trading/PriceFractions.h"

namespace trailing_order_test
{
using namespace std::chrono;

// A complete order that Refusal() accepts as a sell, from which each test changes what it needs.
// Side 1 is a sell and 0 a buy. Board, execution and the automatic order's tick are left at the
// struct's own defaults, and the trigger price is filled in for a sell too, so that a test can see
// it being dropped.
TrailingOrderEntry Entry(int side)
{
    TrailingOrderEntry entry;
    entry.side = side;
    entry.account = "0077D0009";
    entry.stock = "BBRI";
    entry.volume = 1200;
    entry.percent = 2.5;
    entry.fractions = 10;
    entry.triggerPrice = 4500;
    entry.effective = sys_days(2026y / December / 18);
    entry.due = sys_days(2026y / December / 18);
    return entry;
}

TEST(TrailingOrder, TheTrailingStepIsThePercentageShownTimes100)
{
    // 0.29 is the row that needs rounding: as doubles, 0.29 * 100 gives 28.999999999999996, which
    // a plain cast to int would turn into 28 instead of 29.
    const std::pair<double, int> cases[] = {{2.5, 250}, {0.29, 29}, {1.25, 125},
                                            {1.5, 150}, {0, 0},     {100, 10000}};
    for (const auto& [percent, step] : cases)
        EXPECT_EQ(TrailingOrderTicket::TrailingStep(percent), step) << percent;
}

TEST(TrailingOrder, TheTriggerPriceStepsAndReads)
{
    const PriceFractions steps;
    // The step changes at 500: going up from there adds 5, going down takes 2. The boundary price
    // therefore needs a different step for each direction.
    EXPECT_EQ(steps.StepUp(498), 500);
    EXPECT_EQ(steps.StepUp(500), 505);
    EXPECT_EQ(steps.StepDown(500), 498);
    // 1253 lies nearer to 1255 than to 1250, yet 1250 is expected, so the price goes down to the
    // step below it. Stepping up from the rounded price then gives 1255.
    EXPECT_EQ(steps.RoundToStep(1253), 1250);
    EXPECT_EQ(steps.StepUp(steps.RoundToStep(1253)), 1255);
    // Stepping down stops at 0 instead of giving a negative price.
    EXPECT_EQ(steps.StepDown(0), 0);
    // The same price is written with the grouping mark of its locale, 1,250 or 1.250, and both
    // read as 1250. Empty and unreadable text give 0 rather than an error.
    EXPECT_EQ(TrailingOrderTicket::ReadTriggerPrice("1,250", CommaLocale()), 1250);
    EXPECT_EQ(TrailingOrderTicket::ReadTriggerPrice("1.250", DotLocale()), 1250);
    EXPECT_EQ(TrailingOrderTicket::ReadTriggerPrice("", CommaLocale()), 0);
    EXPECT_EQ(TrailingOrderTicket::ReadTriggerPrice("abc", CommaLocale()), 0);
}

TEST(TrailingOrder, Confirmations)
{
    struct Case
    {
        int side;
        int board;
        int execution;
        bool autoTicked;
        const char* text;
    };
    // Board 1 changes three words at once: CASH, SESSION and, in the automatic order, SESSION 1.
    // Execution 0 names the plain best price, 1 writes "Fraction" and larger values "Fractions". A
    // sell goes below the best bid and is followed by a BUY, a buy goes above the best offer and
    // is followed by a SELL. The sell writes "2.50%" and the buy "2.50 %", and the blank before
    // the line end after "Highest Price" belongs to the text.
    const Case cases[] = {
        {1, 0, 0, false,
         "Trailing SELL Order\r\nVOLUME\t\t1,200\r\nBOARD\t\tREGULAR\r\nVALIDITY\tDAY\r\n\r\n"
         "If Price Drops\r\n2.50% Lower than Highest Price \r\nThen Sell BBRI At Best Bid Price\r\n\r\n"},
        {1, 1, 3, true,
         "Trailing SELL Order\r\nVOLUME\t\t1,200\r\nBOARD\t\tCASH\r\nVALIDITY\tSESSION\r\n\r\n"
         "If Price Drops\r\n2.50% Lower than Highest Price \r\nThen Sell BBRI At Best Bid +3 (3 Fractions "
         "below)\r\n\r\n"
         "If Matched\r\nThen Send a BUY Order\r\nAt 10 Fraction(s) below matched price\r\n"
         "Effective until 2026-12-18 SESSION 1\r\n\r\n"},
        {1, 0, 1, true,
         "Trailing SELL Order\r\nVOLUME\t\t1,200\r\nBOARD\t\tREGULAR\r\nVALIDITY\tDAY\r\n\r\n"
         "If Price Drops\r\n2.50% Lower than Highest Price \r\nThen Sell BBRI At Best Bid +1 (1 Fraction "
         "below)\r\n\r\n"
         "If Matched\r\nThen Send a BUY Order\r\nAt 10 Fraction(s) below matched price\r\n"
         "Effective until 2026-12-18 DAY END\r\n\r\n"},
        {0, 0, 5, true,
         "Trailing BUY Order\r\nVOLUME\t\t1,200\r\nBOARD\t\tREGULAR\r\nVALIDITY\tDAY\r\n\r\n"
         "If Price Drops below 4,500 and then Rises 2.50 % Higher than Lowest Price\r\n"
         "Then Buy BBRI At Best Offer +5 (5 Fractions above)\r\n\r\n"
         "If Matched\r\nThen Send a SELL Order\r\nAt 10 Fraction(s) above matched price\r\n"
         "Effective until 2026-12-18 DAY END\r\n\r\n"},
        {0, 1, 0, false,
         "Trailing BUY Order\r\nVOLUME\t\t1,200\r\nBOARD\t\tCASH\r\nVALIDITY\tSESSION\r\n\r\n"
         "If Price Drops below 4,500 and then Rises 2.50 % Higher than Lowest Price\r\n"
         "Then Buy BBRI At Best Offer Price\r\n\r\n"},
    };
    for (const Case& c : cases)
    {
        // Built anew for each row, so no board, execution or tick carries over from the row
        // before.
        TrailingOrderEntry entry = Entry(c.side);
        entry.board = c.board;
        entry.execution = c.execution;
        entry.autoTicked = c.autoTicked;
        EXPECT_EQ(TrailingOrderTicket(entry).Confirmation(CommaLocale()), c.text);
    }
    // Beside a percent typed "2,5", the confirmation writes it the same way.
    EXPECT_NE(TrailingOrderTicket(Entry(0))
                  .Confirmation(DotLocale())
                  .find("If Price Drops below 4.500 and then Rises 2,50 % Higher than Lowest Price\r\n"),
              std::string::npos);
    EXPECT_NE(TrailingOrderTicket(Entry(1)).Confirmation(DotLocale()).find("If Price Drops\r\n2,50% Lower"),
              std::string::npos);
}

TEST(TrailingOrder, TheRequestsValuesAndRefusals)
{
    TrailingOrderEntry sell = Entry(1);
    sell.execution = 2;
    sell.autoTicked = true;
    sell.board = 1;
    const thread_wrapper::TrailingOrder sold = TrailingOrderTicket(sell).Order();
    EXPECT_EQ(sold.account, "0077D0009");
    // The ticket puts no PIN in the order it builds.
    EXPECT_EQ(sold.pin, "");
    EXPECT_EQ(sold.command, 1);
    EXPECT_EQ(sold.execPriceType, 2);
    EXPECT_EQ(sold.volume, 1200);
    EXPECT_EQ(sold.dropPrice, 0) << "a sell has no trigger";
    EXPECT_EQ(sold.trailingStep, 250);
    EXPECT_EQ(sold.priceType, 4);
    EXPECT_TRUE(sold.autoBuySell);
    EXPECT_EQ(sold.autoPriceFraction, 10);
    // The date as one number, year * 10000 + month * 100 + day: 20260000 + 1200 + 18 = 20261218.
    EXPECT_EQ(sold.effectiveDate, 20261218);
    EXPECT_EQ(sold.dueDate, 20261218);
    EXPECT_EQ(sold.market, "TN");
    EXPECT_EQ(sold.stockCode, "BBRI");

    TrailingOrderEntry buy = Entry(0);
    buy.percent = 1.5;
    buy.triggerPrice = 1300;
    // The effective date is optional; without it the request carries 0 while the rest of the order
    // is still built.
    buy.effective.reset();
    const thread_wrapper::TrailingOrder bought = TrailingOrderTicket(buy).Order();
    EXPECT_EQ(bought.command, 0);
    EXPECT_EQ(bought.dropPrice, 1300);
    EXPECT_EQ(bought.trailingStep, 150);
    EXPECT_EQ(bought.priceType, 5);
    EXPECT_FALSE(bought.autoBuySell);
    // The entry still holds 10 fractions, but they are sent only with the automatic order ticked.
    EXPECT_EQ(bought.autoPriceFraction, 0) << "not ticked";
    EXPECT_EQ(bought.effectiveDate, 0) << "no server clock";
    EXPECT_EQ(bought.market, "RG");

    TrailingOrderEntry refused = Entry(0);
    refused.volume = 0;
    EXPECT_EQ(TrailingOrderTicket(refused).Refusal(), "Please Fill Volume (in Lot)");
    // The volume is still 0 here, so two things are missing at once. The stock message wins, which
    // fixes the order of the checks: stock first, then volume.
    refused.stock.clear();
    EXPECT_EQ(TrailingOrderTicket(refused).Refusal(), "Please select Stock Code");
    EXPECT_EQ(TrailingOrderTicket(Entry(1)).Refusal(), "");
}
} // namespace trailing_order_test
