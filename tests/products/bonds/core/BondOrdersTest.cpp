// A bond book-building order without a window: the bid lines' range set-up
// and volume rules on a product's limits and steps, the estimate, what
// Submit refuses and in which order, and the submitOrder and cancelOrder
// bodies byte for byte.
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "products/bonds/core/BondOrders.h"
#include "products/bonds/core/BookBuildingBid.h"
#include "tests/support/CommaLocale.h"

namespace bond_orders_test
{
constexpr double kMillion = 1'000'000;

BookBuildingBid Line(double minimum, double maximum, double multiple)
{
    BookBuildingBid bid;
    EXPECT_TRUE(bid.SetRange(6.25, 6.75, minimum, maximum, multiple));
    return bid;
}

TEST(BookBuildingBidTest, TheRulesStepAndSettleOnTheRangesLimits)
{
    const BookBuildingBid bid = Line(500 * kMillion, 2000 * kMillion, 100 * kMillion);
    enum Rule
    {
        Plus,
        Minus,
        Settle
    };
    const struct
    {
        Rule rule;
        double from;
        double expected;
    } cases[] = {
        {Plus, 0, 500 * kMillion},
        {Plus, 500 * kMillion, 600 * kMillion},
        {Plus, 2000 * kMillion, 2000 * kMillion},
        // The Up arrow at the top keeps what is typed, even above the maximum.
        {Plus, 1950 * kMillion, 1950 * kMillion},
        {Plus, 2500 * kMillion, 2500 * kMillion},
        {Minus, 500 * kMillion, 0},
        {Minus, 700 * kMillion, 600 * kMillion},
        {Minus, 0, 0},
        // Exactly half a step left rounds down, more than half up.
        {Settle, 750 * kMillion, 700 * kMillion},
        {Settle, 760 * kMillion, 800 * kMillion},
        {Settle, 3000 * kMillion, 2000 * kMillion},
        {Settle, 400 * kMillion, 0},
        {Settle, 0, 0},
        {Settle, -300 * kMillion, 0},
    };
    for (const auto& c : cases)
    {
        const double next = c.rule == Plus    ? bid.StepUp(c.from)
                            : c.rule == Minus ? bid.StepDown(c.from)
                                              : bid.Settled(c.from);
        EXPECT_EQ(next, c.expected) << "rule " << c.rule << " from " << c.from;
    }

    // A maximum off the steps: the focus rule may step past it.
    EXPECT_EQ(Line(500 * kMillion, 1260 * kMillion, 100 * kMillion).Settled(1300 * kMillion),
              1300 * kMillion);
}

TEST(BookBuildingBidTest, TheRangeSetUpShowsOnlyARangeWithBothRatesAndMendsItsLimits)
{
    const struct
    {
        double minimum;
        double maximum;
        double multiple;
        double step;
        double top;
    } cases[] = {
        {500 * kMillion, 2000 * kMillion, 100 * kMillion, 100 * kMillion, 2000 * kMillion},
        {0, 2000 * kMillion, 100 * kMillion, 100 * kMillion, 100 * kMillion},
        {500 * kMillion, 500 * kMillion, 100 * kMillion, 100 * kMillion, 600 * kMillion},
        {500 * kMillion, 400 * kMillion, 100 * kMillion, 100 * kMillion, 600 * kMillion},
        {500, 2000, 0, 1, 2000},
        {500, 2000, -5, 1, 2000},
        {500, 2000, 0.5, 0.5, 2000},
    };
    for (const auto& c : cases)
    {
        const BookBuildingBid bid = Line(c.minimum, c.maximum, c.multiple);
        EXPECT_EQ(bid.MinVolume, c.minimum);
        EXPECT_EQ(bid.Multiple, c.step) << c.multiple;
        EXPECT_EQ(bid.MaxVolume, c.top) << c.minimum << " " << c.maximum;
        EXPECT_EQ(bid.Volume, 0);
    }
    // From 0, the largest volume a minimum of 0 reaches is one step.
    const BookBuildingBid fromZero = Line(0, 0, 100 * kMillion);
    EXPECT_EQ(fromZero.StepUp(fromZero.StepUp(0)), 100 * kMillion);
    // Steps of 1 are whole: a remainder above half rounds up.
    EXPECT_EQ(Line(500, 2000, -5).Settled(1234.7), 1234);
    EXPECT_EQ(Line(500, 2000, 0).Settled(1999.9), 1999);
    // A step below 1 truncates to no whole step: what is typed stays.
    EXPECT_EQ(Line(500, 2000, 0.5).Settled(1234.7), 1234.7);
    EXPECT_EQ(Line(500, 2000, 0.5).StepUp(1000), 1000.5);

    for (const auto& [start, end] : {std::pair{0.0, 6.75}, std::pair{6.25, 0.0}, std::pair{-1.0, 7.0}})
    {
        BookBuildingBid bid;
        bid.Volume = 5;
        EXPECT_FALSE(bid.SetRange(start, end, 500, 2000, 100));
        EXPECT_EQ(bid.RangeStart, 0);
        EXPECT_EQ(bid.MaxVolume, 0);
        EXPECT_EQ(bid.Multiple, 0);
        EXPECT_EQ(bid.Volume, 0);
    }

    BookBuildingBid rates;
    rates.SetRange(7, 7.5, 1, 2, 1);
    EXPECT_EQ(rates.RangeLabel(), "7.00% - 7.50%");
    EXPECT_EQ(Line(1, 2, 1).RangeLabel(), "6.25% - 6.75%");
}

/// Submit's refusal, "" for none.
std::string Refusal(bool termsAccepted, const BondOrders::Volumes& volumes)
{
    const char* refusal = BondOrders::SubmitRefusal(termsAccepted, volumes);
    return refusal != nullptr ? refusal : "";
}

TEST(BondOrdersTest, TheEstimateAndSubmitsChecks)
{
    EXPECT_EQ(BondOrders::EstimateText({600 * kMillion, 0, 700 * kMillion}, CommaLocale()), "700,010,000");
    EXPECT_EQ(BondOrders::EstimateText({600 * kMillion, 0, 700 * kMillion}, DotLocale()), "700.010.000");
    EXPECT_EQ(BondOrders::EstimateText({0, 0, 0}, CommaLocale()), "0");

    const std::string terms = BondOrders::kTermsRefusal;
    const std::string volume = BondOrders::kVolumeRefusal;
    EXPECT_EQ(terms, "Order hanya bisa dilanjutkan jika anda menyetujui syarat dan ketentuan yang berlaku!");
    EXPECT_EQ(volume, "Mohon mengisi minimal salah satu dari coupon rate yang tersedia!");
    EXPECT_EQ(Refusal(false, {500 * kMillion, 0, 0}), terms) << "the terms come first";
    EXPECT_EQ(Refusal(false, {0, 0, 0}), terms);
    EXPECT_EQ(Refusal(true, {0, 0, 0}), volume);
    EXPECT_EQ(Refusal(true, {0, -1, 0}), volume);
    EXPECT_EQ(Refusal(true, {0, 0, 1}), "");
}

TEST(BondOrdersTest, TheBodiesAreCompactWithWholeVolumesWrittenAsDecimals)
{
    BondOrders::SubmitOrder order;
    order.userId = "demo01";
    order.tradingId = "0011\"D0001";
    order.productId = 101;
    order.bids[0].SetRange(6.25, 7, 500 * kMillion, 2000 * kMillion, 100 * kMillion);
    order.volumes = {500 * kMillion, 7, 0};
    order.userIp = "10.1.2.3";
    // One range only: the other two lines go out as zeros, whatever they hold.
    EXPECT_EQ(BondOrders::SubmitOrderBody(order),
              R"({"user_id":"demo01","trading_id":"0011\"D0001","product_id":101,"bid":[)"
              R"({"range_start":6.25,"range_end":7.0,"volume":500000000.0},)"
              R"({"range_start":0.0,"range_end":0.0,"volume":0.0},)"
              R"({"range_start":0.0,"range_end":0.0,"volume":0.0}],)"
              R"("platform_source":"TikoProDesktop","user_ip_address":"10.1.2.3"})");

    EXPECT_EQ(BondOrders::CancelOrderBody("OBL-1001", "demo01", "0011\"D0001", "127.0.0.1"),
              R"({"order_id":"OBL-1001","user_id":"demo01","trading_id":"0011\"D0001",)"
              R"("platform_source":"TikoProDesktop","user_ip_address":"127.0.0.1"})");
}
} // namespace bond_orders_test
