// The amend dialog's checks of a new price and volume against the order's
// old ones, and the plain digits the order list then sends.
#include <string>

#include <gtest/gtest.h>

#include "orders/core/AmendTicket.h"
#include "tests/support/CommaLocale.h"

namespace amend_ticket_test
{
TEST(AmendTicket, RefusesWhatWouldNotChangeTheOrderAndSendsPlainDigits)
{
    struct Case
    {
        std::string price;
        std::string volume;
        // An empty refusal marks a row that must be accepted; the loop derives the expected
        // accepted flag from it.
        std::string refusal;
        // The texts to send stay empty on a refusal. On acceptance they lose their grouping, so
        // "1,005" goes out as "1005".
        std::string sentPrice;
        std::string sentVolume;
    };
    // The order: 1000 for 10 lots.
    const Case cases[] = {
        {"1000", "10", AmendTicket::kSameVolume, "", ""},
        {"1000", "11", AmendTicket::kSameVolume, "", ""},
        {"1000", "9", "", "1000", "9"},
        {"1005", "20", "", "1005", "20"},
        {"1,005", "1,000", "", "1005", "1000"},
        {"1,000", "10", AmendTicket::kSameVolume, "", ""},
        {"-", "10", AmendTicket::kFillBoth, "", ""},
        {"", "10", AmendTicket::kFillBoth, "", ""},
        {"1000", "", AmendTicket::kFillBoth, "", ""},
        {"abc", "5", AmendTicket::kFillBoth, "", ""},
        {"0", "10", AmendTicket::kFillPrice, "", ""},
        {"0", "5", AmendTicket::kFillPrice, "", ""},
        {"1005", "0", AmendTicket::kFillVolume, "", ""},
        {"1000", "0", AmendTicket::kFillVolume, "", ""},
    };
    const AmendTicket ticket(CommaLocale());
    for (const Case& c : cases)
    {
        // Each row is checked against the old price 1000 and volume 10. With the price unchanged
        // the volume has to go down, so 9 passes while 10 and 11 do not; with a new price 20
        // passes too. Text that is no number asks for both fields, while a readable 0 names the
        // field it stands in.
        const AmendVerdict verdict = ticket.Check(c.price, c.volume, "1000", "10");
        EXPECT_EQ(verdict.accepted, c.refusal.empty()) << c.price << " " << c.volume;
        EXPECT_EQ(verdict.refusal, c.refusal) << c.price << " " << c.volume;
        EXPECT_EQ(verdict.newPrice, c.sentPrice) << c.price;
        EXPECT_EQ(verdict.newVolume, c.sentVolume) << c.volume;
    }
}

TEST(AmendTicket, AFakOrderAtPriceZeroMayKeepItsVolumeWithANewPrice)
{
    const AmendTicket ticket(CommaLocale());
    // Price 0 equals the old price here, so it is not refused as a missing price. What fails is
    // the volume, which has not gone down.
    EXPECT_EQ(ticket.Check("0", "5", "0", "5").refusal, AmendTicket::kSameVolume);
    const AmendVerdict verdict = ticket.Check("4500", "5", "0", "5");
    EXPECT_TRUE(verdict.accepted);
    EXPECT_EQ(verdict.newPrice, "4500");
    EXPECT_TRUE(ticket.Check("0", "3", "0", "5").accepted) << "its price 0 is no new price";
    // The exception for price 0 does not extend to the volume: 0 is refused though it is below the
    // old 5.
    EXPECT_EQ(ticket.Check("0", "0", "0", "5").refusal, AmendTicket::kFillVolume);
}
} // namespace amend_ticket_test
