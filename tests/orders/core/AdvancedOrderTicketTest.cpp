// An advanced order as it is confirmed and sent: the checks before the
// confirmation, the confirmation's text and the request's values.
#include <optional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "orders/core/AdvancedOrderTicket.h"
#include "tests/support/CommaLocale.h"

namespace advanced_order_ticket_test
{
/// A market Buy of 5 lots of BBCA on the cash board, Fill Or Kill.
AdvancedOrderEntry MarketBuy()
{
    AdvancedOrderEntry entry;
    entry.side = 0;
    entry.orderType = 1;
    entry.board = 1;
    // With order type 1 this validity is confirmed as FILL OR KILL; a limit order reads the same
    // field with other names, such as DAY for 0 and SESSION for 1.
    entry.validity = 3;
    entry.account = "ACC01";
    entry.stock = "BBCA";
    entry.volume = 5;
    return entry;
}

/// A limit Sell of 2 lots of TLKM at 1250.7 typed, regular board, Day, fees 0.15 % / 0.25 %.
AdvancedOrderEntry LimitSell()
{
    // Order type, board and validity stay at the entry's defaults, which the tests below see
    // confirmed as a limit order, Regular and DAY.
    AdvancedOrderEntry entry;
    entry.side = 1;
    entry.account = "ACC01";
    entry.stock = "TLKM";
    // The fraction is there on purpose: the ticket has to cut it to 1250 in the confirmation, in
    // the amounts and in the request, where rounding would give 1251.
    entry.price = 1250.7;
    entry.volume = 2;
    // Fees are fractions of the order's value, so 0.0015 is 0.15 %. The side picks one of the two,
    // and they differ so that a mix-up changes the FEE line.
    entry.feeBuy = 0.0015;
    entry.feeSell = 0.0025;
    return entry;
}

TEST(AdvancedOrderTicketTest, MarketOrderConfirmsItsLinesAndSendsPriceZero)
{
    // A market order has no PRICE, FEE or NETT line, and its validity stands in the second line
    // instead of in a VALIDITY line at the end.
    const AdvancedOrderTicket ticket(MarketBuy());
    EXPECT_EQ(ticket.Confirmation(CommaLocale()), "BUY\r\n"
                                                  "MARKET FILL OR KILL\r\n"
                                                  "ACCOUNT\t\tACC01\r\n"
                                                  "STOCK\t\tBBCA\r\n"
                                                  "VOLUME\t\t5\r\n"
                                                  "BOARD\t\tCash\r\n");
    AdvancedOrderArguments expected;
    expected.account = "ACC01";
    expected.command = 0;
    expected.expiry = 3;
    expected.price = 0;
    expected.volumeInLot = 5;
    expected.stockCode = "BBCA";
    // The board is sent as a code while the confirmation shows its name: "TN" goes with Cash here,
    // and "RG" with Regular in the limit order's test.
    expected.boardCode = "TN";
    EXPECT_EQ(ticket.Arguments(), expected);
    EXPECT_EQ(ticket.Refusal(), "");
}

TEST(AdvancedOrderTicketTest, MarketValiditiesNameTheirKind)
{
    // Validities 0 and 1 share one text, so the confirmation alone cannot tell them apart.
    // Validity 3 is covered by the test above.
    for (const auto& [validity, kind] :
         {std::pair{0, "MARKET TO LIMIT\r\n"}, std::pair{1, "MARKET TO LIMIT\r\n"},
          std::pair{2, "MARKET FILL AND KILL\r\n"}})
    {
        AdvancedOrderEntry entry = MarketBuy();
        entry.validity = validity;
        EXPECT_NE(AdvancedOrderTicket(entry).Confirmation(CommaLocale()).find(kind), std::string::npos)
            << validity;
    }
}

TEST(AdvancedOrderTicketTest, LimitOrderConfirmsAndComputesWithThePriceSent)
{
    const AdvancedOrderTicket ticket(LimitSell());
    // 2 lots x 100 x 1,250 = 250,000; fee 625; nett 249,375: never 1,251.
    EXPECT_EQ(ticket.Confirmation(CommaLocale()), "SELL\r\n"
                                                  "NORMAL (LIMIT ORDER) \r\n"
                                                  "ACCOUNT\t\tACC01\r\n"
                                                  "STOCK\t\tTLKM\r\n"
                                                  "PRICE\t\t1,250\r\n"
                                                  "VOLUME\t\t2\r\n"
                                                  "FEE\t\t625\r\n"
                                                  "NETT\t\t249,375\r\n"
                                                  "BOARD\t\tRegular\r\n"
                                                  "VALIDITY\tDAY\r\n");
    // The request has to carry the price that the confirmation showed. If the two were cut
    // differently, the user would agree to one price and send another.
    const AdvancedOrderArguments arguments = ticket.Arguments();
    EXPECT_EQ(arguments.command, 1);
    EXPECT_EQ(arguments.price, 1250);
    EXPECT_EQ(arguments.boardCode, "RG");
    EXPECT_EQ(arguments.expiry, 0);
}

TEST(AdvancedOrderTicketTest, BuyAddsTheFeeAndSessionValidity)
{
    AdvancedOrderEntry entry = LimitSell();
    entry.side = 0;
    entry.validity = 1;
    const std::string text = AdvancedOrderTicket(entry).Confirmation(CommaLocale());
    // The value is 2 x 100 x 1,250 = 250,000 and the buy fee 250,000 x 0.0015 = 375. A Buy adds
    // it, giving 250,375, where the Sell above takes its fee off.
    EXPECT_NE(text.find("FEE\t\t375\r\nNETT\t\t250,375\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("VALIDITY\tSESSION\r\n"), std::string::npos) << text;
}

TEST(AdvancedOrderTicketTest, AutomaticOrderLineEndsTheTextAndGoesOutOnlyWhenTicked)
{
    AdvancedOrderEntry buy = MarketBuy();
    buy.autoTicked = true;
    buy.fractions = 3;
    const AdvancedOrderTicket ticket(buy);
    const std::string text = ticket.Confirmation(CommaLocale());
    // The automatic order goes the opposite way to its parent: a Buy sells higher and a Sell,
    // further down, buys lower. The line comes last and is followed by an empty line.
    const std::string tail = "BOARD\t\tCash\r\nAutomatically Sell 3 Fraction(s) higher if matched\r\n\r\n";
    // Stops the test when the text is too short, because the unsigned subtraction in the next step
    // would wrap and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(ticket.Arguments().autoBuySell, 1);
    EXPECT_EQ(ticket.Arguments().autoBuySellPriceFrac, 3);

    AdvancedOrderEntry sell = LimitSell();
    sell.autoTicked = true;
    sell.fractions = 2;
    EXPECT_NE(AdvancedOrderTicket(sell)
                  .Confirmation(CommaLocale())
                  .find("VALIDITY\tDAY\r\nAutomatically Buy 2 Fraction(s) lower if matched\r\n\r\n"),
              std::string::npos);

    // The count of 3 is still in the entry. Only the tick is taken away, so this shows that a
    // leftover count is sent as 0.
    buy.autoTicked = false;
    EXPECT_EQ(AdvancedOrderTicket(buy).Arguments().autoBuySell, 0);
    EXPECT_EQ(AdvancedOrderTicket(buy).Arguments().autoBuySellPriceFrac, 0);
}

TEST(AdvancedOrderTicketTest, RefusesWhatWouldGoOutWrong)
{
    struct Case
    {
        const char* name;
        int orderType;
        std::string stock;
        // No value means an empty price field, which differs from a typed 0. A limit order refuses
        // both, a market order accepts the empty one.
        std::optional<double> price;
        long long volume;
        const char* refusal;
        // These two have defaults so that the rows about stock, price and volume can leave them
        // out and get an order without an automatic part.
        bool autoTicked = false;
        int fractions = 0;
    };
    // Each refused row breaks one thing only, so the table does not fix which message wins when
    // two checks fail. A price of 0.6 counts as missing since it is cut to 0, while 1.0 is the
    // lowest price tried that passes. A price too large for the request gets the same message as a
    // missing one.
    const Case cases[] = {
        {"no stock", 0, "", 1000.0, 1, "Please select Stock Code"},
        {"limit without a price", 0, "TLKM", std::nullopt, 1, "Please Fill Price"},
        {"limit at 0", 0, "TLKM", 0.0, 1, "Please Fill Price"},
        {"limit below one rupiah", 0, "TLKM", 0.6, 1, "Please Fill Price"},
        {"limit below 0", 0, "TLKM", -5.0, 1, "Please Fill Price"},
        {"limit beyond the request", 0, "TLKM", 1e12, 1, "Please Fill Price"},
        {"volume 0", 0, "TLKM", 1000.0, 0, "Please Fill Volume (in Lot)"},
        {"market volume below 0", 1, "TLKM", std::nullopt, -1, "Please Fill Volume (in Lot)"},
        {"market needs no price", 1, "TLKM", std::nullopt, 1, ""},
        {"limit at 1", 0, "TLKM", 1.0, 1, ""},
        {"automatic order without a count", 0, "TLKM", 1000.0, 1, "Please Fill Fraction(s)", true, 0},
        {"automatic order of 3 fractions", 0, "TLKM", 1000.0, 1, "", true, 3},
    };
    for (const Case& c : cases)
    {
        // Every row starts from a fresh valid order, so nothing set for one row can reach the
        // next.
        AdvancedOrderEntry entry = LimitSell();
        entry.orderType = c.orderType;
        entry.stock = c.stock;
        entry.price = c.price;
        entry.volume = c.volume;
        entry.autoTicked = c.autoTicked;
        entry.fractions = c.fractions;
        EXPECT_EQ(AdvancedOrderTicket(entry).Refusal(), c.refusal) << c.name;
    }
}

TEST(AdvancedOrderTicketTest, MarketOrderSendsPriceZeroWhateverWasTyped)
{
    AdvancedOrderEntry entry = MarketBuy();
    // A price can be left in the entry although the type is market. The order type decides, not
    // whether a price is present.
    entry.price = 1250.0;
    EXPECT_EQ(AdvancedOrderTicket(entry).SentPrice(), 0);
}
} // namespace advanced_order_ticket_test
