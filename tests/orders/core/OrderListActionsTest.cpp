// What the order list sends to withdraw or amend an order, and what it makes
// of the withdraw replies and of a finished batch.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "orders/core/OrderListActions.h"
#include "tests/support/CommaLocale.h"

namespace order_list_actions_test
{
using namespace OrderListActions;

// Covers a withdraw or amend from its request to its report: sides, validities, prices and volumes
// become the texts to send, a question names the order, a reply is judged as failed or not, and
// the counts of a batch become one message. The functions are called with plain values and share
// no state, so the tests can run in any order. The two code tables match exactly, and a text they
// don't know gives an empty code instead of a default one, as "b" and "GTC" show.
TEST(OrderListActions, TheCodeTablesAndTheNumbers)
{
    const std::pair<const char*, const char*> sides[] = {{"B", "0"},  {"S", "1"}, {"MB", "2"},
                                                         {"SS", "3"}, {"b", ""},  {"", ""}};
    for (const auto& [text, code] : sides)
        EXPECT_EQ(CommandCode(text), code) << text;
    const std::pair<const char*, const char*> validities[] = {{"Day", "0"}, {"Session", "1"}, {"FAK", "2"},
                                                              {"FOK", "3"}, {"GTC", ""},      {"", ""}};
    for (const auto& [text, code] : validities)
        EXPECT_EQ(ExpiryCode(text), code) << text;
    EXPECT_EQ(PriceText(4600), "4600");
    // The price is rounded to the nearest whole number, not cut, which would give 4599.
    EXPECT_EQ(PriceText(4599.6), "4600");
    EXPECT_EQ(AmendPriceText(4600, "Day"), "4600");
    // For FAK and FOK the amend sends "0" whatever the price is.
    EXPECT_EQ(AmendPriceText(4600, "FAK"), "0");
    EXPECT_EQ(AmendPriceText(4600, "FOK"), "0");
    // The two volumes are added: 6 + 4 = 10.
    EXPECT_EQ(VolumeText(6, 4), "10");
}

TEST(OrderListActions, TheWithdrawQuestionNamesTheOrder)
{
    struct Case
    {
        const char* buySell;
        const char* stock;
        double price;
        const std::locale& numbers;
        const char* question;
    };
    // B and S are spelled out, while another side such as SS is shown as it stands. The locale
    // sets the separator, 6,525 or 3.130, and a price of 0 drops the whole price part, including
    // its " at ".
    const Case cases[] = {
        {"B", "BMRI", 6525, CommaLocale(), "Are you sure?\nOrder 210001: Buy BMRI at 6,525"},
        {"S", "TLKM", 3130, DotLocale(), "Are you sure?\nOrder 210001: Sell TLKM at 3.130"},
        {"SS", "BBCA", 9275, CommaLocale(), "Are you sure?\nOrder 210001: SS BBCA at 9,275"},
        {"B", "UNVR", 0, CommaLocale(), "Are you sure?\nOrder 210001: Buy UNVR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithdrawQuestion("210001", c.buySell, c.stock, c.price, c.numbers), c.question);
    // The last argument replaces " at " before the price.
    EXPECT_EQ(WithdrawQuestion("T1001", "S", "UNVR", 2120, CommaLocale(), ", trigger "),
              "Are you sure?\nOrder T1001: Sell UNVR, trigger 2,120");
}

TEST(OrderListActions, AWithdrawFailsUnlessTheServerSaidZeroOrBelow)
{
    struct Case
    {
        int status;
        const char* reply;
        bool failed;
    };
    // Under status 200 only a number above zero or a text that isn't a number fails; an empty
    // reply doesn't. Under another status the withdraw fails even when the reply is "0".
    const Case cases[] = {
        {200, "0", false},
        {200, "-3", false},
        {200, "11", true},
        {200, "<html>", true},
        {200, "", false},
        {500, "0", true},
        {7, "Couldn't connect to server", true},
        {200, "0\r\n", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithdrawFailed(c.status, c.reply), c.failed) << c.status << " " << c.reply;
}

TEST(OrderListActions, OneSummaryPerBatch)
{
    struct Case
    {
        int sent;
        int failed;
        std::vector<std::string> notOpen;
        const char* message;
        const char* caption;
    };
    // The first count includes orders that were no longer open: {1, 0, {"210001"}} has a count of
    // 1 though nothing went out. A count of 1 picks the single-order wording. Above 1, a failure
    // or an order no longer open turns the message into "Not All", and the latter are listed on a
    // second line.
    const Case cases[] = {
        {1, 0, {}, "Withdraw Success", "Withdraw Order"},
        {1, 1, {}, "Withdraw Failed", "Withdraw Order"},
        // Nothing was sent: no success is told.
        {1, 0, {"210001"}, "Order 210001 Is No Longer Open And Was Not Withdrawn", "Withdraw Order"},
        {2, 0, {}, "All Requests Sent", "Withdraw All Selected Orders"},
        {3, 1, {}, "Not All Requests Sent", "Withdraw All Selected Orders"},
        {3,
         0,
         {"210001", "210005"},
         "Not All Requests Sent\nNo Longer Open: 210001, 210005",
         "Withdraw All Selected Orders"},
    };
    EXPECT_FALSE(WithdrawSummary(0, 0, {}));
    // With a count of zero there is no summary, even if failures are reported.
    EXPECT_FALSE(WithdrawSummary(0, 2, {}));
    for (const Case& c : cases)
    {
        const auto summary = WithdrawSummary(c.sent, c.failed, c.notOpen);
        ASSERT_TRUE(summary) << c.sent;
        EXPECT_EQ(summary->message, c.message);
        EXPECT_EQ(summary->caption, c.caption);
    }
}
} // namespace order_list_actions_test
