// The GTC order's rules without a window: the form's GTC differences (the
// rounded available volume, SetOrder's board), the expiry days, the
// confirmation and the request's values, and what the server's answers tell.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "orders/core/AdvancedOrderForm.h"
#include "orders/core/GtcExpiry.h"
#include "orders/core/GtcOrderTicket.h"
#include "orders/core/OrderResult.h"
#include "tables/DataTable.h"
#include "tests/support/CommaLocale.h"

namespace gtc_order_test
{
using namespace std::chrono;
using namespace std::chrono_literals;

// The tests follow an order along its path: the form turns typed values into estimates and
// volumes, GtcExpiry turns today into a range of days, GtcOrderTicket turns an entry into a
// refusal, a question or a request, and OrderResultFor turns the server's reply into a text. The
// form tests share a fixture and call the setters before they read the view; the others run tables
// of cases or start from BuyEntry. Day supplies the calendar days for the expiry cases and for the
// entry's dates.
sys_days Day(int y, unsigned m, unsigned d)
{
    return sys_days(year(y) / month(m) / day(d));
}

// GoogleTest builds a new fixture for each test, so a side, volume or portfolio row set in one
// test never reaches the next.
class GtcOrderFormTest : public ::testing::Test
{
protected:
    GtcOrderFormTest()
    {
        TransactionLimit limit;
        limit.cashT2 = 10'000'000;
        limit.transLimit = 20'000'000;
        limit.feeBuy = 0.0015;
        limit.feeSell = 0.0025;
        m_Form.SetLimit(limit);
    }

    // The empty board text selects the regular board. SetOrder leaves the volume alone, so the
    // lots passed here are the ones that count.
    void Enter(int side, const std::string& price, int lots)
    {
        m_Form.SetOrder(side, "0011D0001", false, "BBCA", "", 0, true);
        m_Form.SetVolume(lots);
        m_Form.SetPriceText(price);
    }

    AdvancedOrderForm m_Form{CommaLocale(), PriceFractions(), OrderFormRules::Gtc};
};

TEST_F(GtcOrderFormTest, EstimatesOfABuyAndASell)
{
    Enter(AdvancedOrderForm::Buy, "1000", 10);
    // A lot is 100 shares: 10 lots at 1,000 make 1,000,000, and the buy fee of 0.0015 adds 1,500
    // to the net.
    EXPECT_EQ(m_Form.GetView().stockValue, "1,000,000");
    EXPECT_EQ(m_Form.GetView().transFee, "1,500");
    EXPECT_EQ(m_Form.GetView().netCaption, "Payable:");
    EXPECT_EQ(m_Form.GetView().net, "1,001,500");
    m_Form.ApplySide(AdvancedOrderForm::Sell);
    // The sell side uses the other rate and subtracts it: 1,000,000 * 0.0025 = 2,500, which leaves
    // 997,500.
    m_Form.UpdateEstimates();
    EXPECT_EQ(m_Form.GetView().transFee, "2,500");
    EXPECT_EQ(m_Form.GetView().netCaption, "Receivable:");
    EXPECT_EQ(m_Form.GetView().net, "997,500");
    EXPECT_EQ(m_Form.GetView().fractionLabel, "Fraction(s) Below If Matched");
}

TEST_F(GtcOrderFormTest, AvailableLotsAreRoundedWhileAllCashCutsThem)
{
    Enter(AdvancedOrderForm::Buy, "1000", 1);
    m_Form.AllCash();
    // With its fee a lot costs 100,150, so 10,000,000 of cash pays for 99.85 lots. This must be
    // cut, as 100 lots would cost 10,015,000.
    EXPECT_EQ(m_Form.GetVolume(), 99);
    // The label rounds to the nearest lot: 99.85 shows as 100, and 20,000,000 / 100,150 = 199.70
    // as 200. It can therefore show one lot more than the buttons fill in.
    EXPECT_EQ(m_Form.GetView().available, "200 LOT (CASH 100 LOT)");
    m_Form.AllLimit();
    EXPECT_EQ(m_Form.GetVolume(), 199);

    {
        DataTable& portfolio = m_Form.GetPortfolio();
        // The inner block releases the lock before the form works with the portfolio again.
        DataTable::ScopedLock lock(portfolio);
        DataRow* row = portfolio.BeginRow();
        row->SetString(0, "BBCA");
        // The holding is in shares: 12,345 / 100 = 123.45, so 123 lots.
        row->SetDouble(4, 12'345);
        portfolio.CommitRow();
    }
    m_Form.ApplySide(AdvancedOrderForm::Sell);
    m_Form.UpdateAvailableVolume();
    EXPECT_EQ(m_Form.GetView().available, "123 LOT");
    // For a sell this takes the holding; the cash would still give 99.
    m_Form.AllCash();
    EXPECT_EQ(m_Form.GetVolume(), 123);
}

TEST_F(GtcOrderFormTest, SetOrderSetsTheBoardAndKeepsTheRest)
{
    m_Form.SetVolume(7);
    m_Form.SetOrder(AdvancedOrderForm::Buy, "0011D0001", true, "BBCA", "TN", 0, true);
    EXPECT_EQ(m_Form.GetTitle(), "GTC Order - One Day");
    EXPECT_EQ(m_Form.GetBoard(), AdvancedOrderForm::Tunai);
    EXPECT_EQ(m_Form.GetValidity(), AdvancedOrderForm::Session);
    EXPECT_TRUE(m_Form.GetView().allLimitShown);
    // The keys stay on the regular board until the board or the stock changes.
    EXPECT_EQ(m_Form.GetQuoteKey(), "SQ.BBCA.RG");
    EXPECT_EQ(m_Form.GetVolume(), 7);

    // The two empty texts act differently: an empty stock keeps BBCA, while an empty board selects
    // Regular.
    m_Form.SetOrder(AdvancedOrderForm::Sell, "0011D0001", false, "", "", 0, false);
    EXPECT_EQ(m_Form.GetTitle(), "GTC Order");
    EXPECT_EQ(m_Form.GetBoard(), AdvancedOrderForm::Regular);
    EXPECT_EQ(m_Form.GetValidity(), AdvancedOrderForm::Session) << "Regular leaves the validity";
    EXPECT_EQ(m_Form.GetStockText(), "BBCA");
    EXPECT_FALSE(m_Form.GetView().allLimitShown);
}

TEST_F(GtcOrderFormTest, ATypedPriceRoundsIntoTheStepperOnly)
{
    Enter(AdvancedOrderForm::Buy, "5,013", 1);
    // Only the stepper's value is rounded; the estimate uses the typed price, 5,013 * 100 =
    // 501,300.
    EXPECT_EQ(m_Form.GetPriceStep(), 5000);
    EXPECT_EQ(m_Form.GetView().stockValue, "501,300");
    m_Form.StepPrice(true);
    // The step of 25 starts from the rounded 5,000; from the typed price it would give 5,038.
    EXPECT_EQ(m_Form.GetPriceText(), "5,025");

    AdvancedOrderForm dotted(DotLocale(), PriceFractions(), OrderFormRules::Gtc);
    dotted.SetPriceText("5.013");
    EXPECT_EQ(dotted.GetPriceStep(), 5000);
}

// The first day is tomorrow and the last is the next Friday after that first day. The initial
// value is the first day, unless that is a Friday, Saturday or Sunday: then it is the Monday
// after.
TEST(GtcExpiry, TheRangeAndFirstValueForEachWeekday)
{
    struct Case
    {
        sys_days today;
        sys_days first;
        sys_days last;
        sys_days initial;
    };
    // 2026-12-14 is a Monday.
    const Case cases[] = {
        {Day(2026, 12, 14), Day(2026, 12, 15), Day(2026, 12, 18), Day(2026, 12, 15)},
        {Day(2026, 12, 15), Day(2026, 12, 16), Day(2026, 12, 18), Day(2026, 12, 16)},
        {Day(2026, 12, 16), Day(2026, 12, 17), Day(2026, 12, 18), Day(2026, 12, 17)},
        // A Friday runs to the next Friday and starts on Monday.
        {Day(2026, 12, 17), Day(2026, 12, 18), Day(2026, 12, 25), Day(2026, 12, 21)},
        {Day(2026, 12, 18), Day(2026, 12, 19), Day(2026, 12, 25), Day(2026, 12, 21)},
        {Day(2026, 12, 19), Day(2026, 12, 20), Day(2026, 12, 25), Day(2026, 12, 21)},
        {Day(2026, 12, 20), Day(2026, 12, 21), Day(2026, 12, 25), Day(2026, 12, 21)},
        {Day(2026, 12, 30), Day(2026, 12, 31), Day(2027, 1, 1), Day(2026, 12, 31)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(GtcExpiry::DateNumber(c.today));
        // The last second of the day must give the same range as midnight, so the time is cut to
        // its day before counting.
        const GtcExpiry::Range range = GtcExpiry::RangeFor(c.today + 23h + 59min + 59s);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        EXPECT_EQ(range.initial, c.initial);
    }
    // Only a Sunday is moved on. A picked Saturday stays, although the initial value skips both
    // weekend days.
    EXPECT_EQ(GtcExpiry::Picked(Day(2026, 12, 20)), Day(2026, 12, 21)) << "a Sunday";
    EXPECT_EQ(GtcExpiry::Picked(Day(2026, 12, 19)), Day(2026, 12, 19)) << "a Saturday";
    // The number is year * 10000 + month * 100 + day, which keeps the zeros of a one-digit month
    // or day.
    EXPECT_EQ(GtcExpiry::DateNumber(Day(2027, 1, 4)), 20270104);
}

// Side, board and validity keep their defaults, which the tests below see as a buy on the regular
// board for the day.
GtcOrderEntry BuyEntry()
{
    GtcOrderEntry entry;
    entry.order.account = "0011D0001";
    entry.order.stock = "BBCA";
    // The ticket cuts the price to 9,000 in both the question and the request; rounding would give
    // 9,001.
    entry.order.price = 9000.7;
    entry.order.volume = 10;
    entry.order.feeBuy = 0.0015;
    entry.order.feeSell = 0.0025;
    entry.order.orderType = 1; // never a market order
    entry.effective = Day(2026, 12, 19);
    entry.due = Day(2026, 12, 25);
    return entry;
}

TEST(GtcOrderTicket, Confirmations)
{
    GtcOrderEntry buy = BuyEntry();
    buy.order.board = 1;
    buy.order.validity = 1;
    buy.order.autoTicked = true;
    buy.order.fractions = 3;
    // 10 lots at 9,000 are 9,000,000; the fee of 13,500 is added for a buy. Tabs, line ends and
    // the blank after the side are part of the compared text.
    EXPECT_EQ(GtcOrderTicket(buy).Confirmation(CommaLocale()),
              "GTC BUY \r\n\r\nACCOUNT\t\t0011D0001\r\nSTOCK\t\tBBCA\r\nPRICE\t\t9,000\r\nVOLUME\t\t10\r\n"
              "FEE\t\t13,500\r\nNETT\t\t9,013,500\r\nBOARD\t\tCash\r\nVALIDITY\tSESSION\r\n\r\n"
              "Automatically Sell 3 Fraction(s) higher if matched\r\n\r\n"
              "Effective from 2026-12-19\r\nUntil 2026-12-25\r\n");

    GtcOrderEntry sell = BuyEntry();
    sell.order.side = 1;
    sell.order.fractions = 3; // not ticked: not shown, not sent
    // Here the fee is 9,000,000 * 0.0025 = 22,500 and is subtracted. The line about fractions
    // drops out together with its blank line.
    EXPECT_EQ(GtcOrderTicket(sell).Confirmation(CommaLocale()),
              "GTC SELL \r\n\r\nACCOUNT\t\t0011D0001\r\nSTOCK\t\tBBCA\r\nPRICE\t\t9,000\r\nVOLUME\t\t10\r\n"
              "FEE\t\t22,500\r\nNETT\t\t8,977,500\r\nBOARD\t\tRegular\r\nVALIDITY\tDAY\r\n\r\n"
              "Effective from 2026-12-19\r\nUntil 2026-12-25\r\n");
    EXPECT_EQ(GtcOrderTicket(sell).Order().autoPriceFraction, 0);
}

TEST(GtcOrderTicket, TheRequestsValues)
{
    GtcOrderEntry entry = BuyEntry();
    entry.order.board = 1;
    entry.order.autoTicked = true;
    entry.order.fractions = 2;
    const thread_wrapper::GtcOrder order = GtcOrderTicket(entry).Order();
    EXPECT_EQ(order.account, "0011D0001");
    EXPECT_EQ(order.pin, "");
    EXPECT_EQ(order.command, 0);
    EXPECT_EQ(order.expiry, 0);
    EXPECT_EQ(order.sessionId, 1);
    EXPECT_EQ(order.price, 9000u);
    EXPECT_EQ(order.volume, 10);
    EXPECT_EQ(order.autoBS, 1);
    EXPECT_EQ(order.autoPriceFraction, 2);
    EXPECT_EQ(order.effectiveDate, 20261219);
    EXPECT_EQ(order.dueDate, 20261225);
    EXPECT_EQ(order.market, "TN");
    EXPECT_EQ(order.stockCode, "BBCA");
    EXPECT_EQ(order.logNote, "");
}

TEST(GtcOrderTicket, RefusalsInTheirOrder)
{
    struct Case
    {
        const char* stock;
        std::optional<double> price;
        long long volume;
        const char* refusal;
    };
    // The first missing value decides: the first row lacks all three and names only the stock. A
    // price of 0.5 counts as missing, as it is 0 once cut to a whole number. An empty text means
    // no refusal.
    const Case cases[] = {
        {"", 0, 0, "Please select Stock Code"},
        {"BBCA", std::nullopt, 0, "Please Fill Price"},
        {"BBCA", 0.5, 10, "Please Fill Price"},
        {"BBCA", 9000, 0, "Please Fill Volume (in Lot)"},
        {"BBCA", 9000, 1, ""},
    };
    for (const Case& c : cases)
    {
        GtcOrderEntry entry = BuyEntry();
        entry.order.stock = c.stock;
        entry.order.price = c.price;
        entry.order.volume = c.volume;
        EXPECT_EQ(GtcOrderTicket(entry).Refusal(), c.refusal) << c.stock << " " << c.volume;
    }
}

TEST(GtcOrderAnswers, WhatTheDialogTells)
{
    const std::string sent = "Order Sent. Please refresh your order list.";
    const std::string check = "Please check your Order List.";
    struct Case
    {
        long status;
        const char* reply;
        bool syariah;
        std::string text;
    };
    // A reply is read as a number only under status 200, and line breaks around it don't matter.
    // An empty reply, a page or an unlisted number such as 99 leads to the check text, because the
    // order's fate is then unknown. The row with -512 takes its text from OrderResultText, so it
    // tests the mapping to 9 and not the wording.
    const Case cases[] = {
        {200, "0\r\n", false, sent},
        {200, "", false, check},
        {200, "\r\n25", false, "Invalid Volume"},
        {200, "-512", true, OrderResultText(9, true)},
        {200, "42", false, "This type of order is temporarily unavailable"},
        {200, "99", false, check},
        {200, "<html>", false, check},
        {500, "0", false, check},
        {0, "Couldn't connect to server", false, check},
    };
    for (const Case& c : cases)
    {
        const OrderResultMessage message =
            OrderResultFor(OrderResultCallers::GtcTrailingDialogs, c.status, c.reply, c.syariah);
        EXPECT_EQ(message.text, c.text) << c.status << " " << c.reply;
        EXPECT_EQ(message.sent, c.text == sent) << c.reply;
    }
}
} // namespace gtc_order_test
