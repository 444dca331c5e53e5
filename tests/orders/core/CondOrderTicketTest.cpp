// A conditional order's checks in the dialog's order, with the control each
// refusal focuses, and the collection of its texts with the dates checked
// against an injected "now".
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "orders/core/CondOrderTicket.h"

namespace cond_order_ticket_test
{
/// 15 December 2026, 10:00:00 local time.
wxDateTime Now()
{
    // A fixed moment keeps the results the same on every run. Collect receives it as an argument,
    // so the tests do not depend on the computer's clock.
    return wxDateTime(15, wxDateTime::Dec, 2026, 10, 0, 0);
}

/// A Buy of 10 lots of BBRI at 4600 once the last done price is at least 4500.
CondOrderEntry PriceOrder()
{
    CondOrderEntry entry;
    entry.side = 0;
    entry.account = "0011D0001";
    entry.stock = "BBRI";
    entry.priceText = "4600";
    entry.volume = 10;
    // Page 0 is the price condition and page 1 the time condition. With reference 0, operator 0
    // and no volume part this choice is written as the code "0000".
    entry.condition.page = 0;
    entry.condition.priceRef = 0;
    entry.condition.priceOp = 0;
    entry.priceConditionText = "4500";
    // The date alone means midnight, ten hours before Now, and Collect still accepts it. An expiry
    // of today is therefore valid for the whole day.
    entry.priceExpiry = Now().GetDateOnly();
    entry.orderDate = Now().GetDateOnly();
    entry.orderTime = Now();
    entry.timeExpiry = Now().GetDateOnly();
    return entry;
}

CondOrderEntry TimeOrder(const wxDateTime& at)
{
    CondOrderEntry entry = PriceOrder();
    // Drops the price choices before the page is set, so a timed order carries none of them. Its
    // code is then just "10".
    entry.condition = {};
    entry.condition.page = 1;
    // Date and time are separate fields in the entry, as in the dialog. Both come from one moment
    // here, and Collect joins them into one text.
    entry.orderDate = at.GetDateOnly();
    entry.orderTime = at;
    return entry;
}

TEST(CondOrderTicket, TheFirstFailingCheckNamesItsControlAndMessage)
{
    struct Case
    {
        const char* what;
        // Each row edits a valid order through this function, so it names only what it breaks.
        std::function<void(CondOrderEntry&)> change;
        CondOrderField field;
        std::string message;
    };
    const Case cases[] = {
        {"no side",
         [](CondOrderEntry& e)
         {
             // Two things are wrong in this row: the side and the stock. Expecting the side's
             // message shows that the side is checked first.
             e.side = -1;
             e.stock.clear();
         },
         CondOrderField::Side, "Please Insert Order"},
        {"no stock", [](CondOrderEntry& e) { e.stock.clear(); }, CondOrderField::Stock,
         "Please Insert Stock"},
        {"price 0", [](CondOrderEntry& e) { e.priceText = "0"; }, CondOrderField::Price,
         "Please Insert Price"},
        {"no volume", [](CondOrderEntry& e) { e.volume = 0; }, CondOrderField::Volume,
         "Please Insert Volume"},
        {"no reference", [](CondOrderEntry& e) { e.condition.priceRef = -1; }, CondOrderField::PriceRef,
         "Please Insert Price Condition"},
        {"no operator", [](CondOrderEntry& e) { e.condition.priceOp = -1; }, CondOrderField::PriceOp,
         "Please Insert Price Condition"},
        {"empty price condition", [](CondOrderEntry& e) { e.priceConditionText.clear(); },
         CondOrderField::PriceCondition, "Please Insert Price Condition"},
        {"price condition without a number", [](CondOrderEntry& e) { e.priceConditionText = "x"; },
         CondOrderField::PriceCondition, "Please Insert Price Condition"},
        {"And without a volume reference", [](CondOrderEntry& e) { e.condition.withVolume = true; },
         CondOrderField::VolumeRef, "Please Insert Volume Condition"},
        {"And without an operator",
         [](CondOrderEntry& e)
         {
             // The reference has to be chosen here, or the check before this one would refuse
             // first. The operator is left at its default, which counts as not chosen.
             e.condition.withVolume = true;
             e.condition.volumeRef = 1;
         },
         CondOrderField::VolumeOp, "Please Insert Volume Condition"},
        {"And with volume 0",
         [](CondOrderEntry& e)
         {
             // With reference and operator both chosen, only the volume itself is left to fail,
             // and a 0 is refused like a missing number.
             e.condition.withVolume = true;
             e.condition.volumeRef = 1;
             e.condition.volumeOp = 0;
             e.volumeConditionText = "0";
         },
         CondOrderField::VolumeCondition, "Please Insert Volume Condition"},
        {"time page without a date",
         [](CondOrderEntry& e)
         {
             e.condition.page = 1;
             // An invalid date stands for an empty date field. The price selections of the base
             // order are still there, but page 1 makes the check look at the date.
             e.orderDate = wxInvalidDateTime;
         },
         CondOrderField::OrderDate, "Please Insert a valid Date"},
        {"no page", [](CondOrderEntry& e) { e.condition.page = -1; }, CondOrderField::ConditionBook,
         "Please Insert Order Condition"},
    };
    // The base order has to pass unchanged. Otherwise the refusals below could come from the base
    // and not from the change in the row.
    EXPECT_FALSE(CondOrderTicket::Validate(PriceOrder()));
    for (const Case& c : cases)
    {
        CondOrderEntry entry = PriceOrder();
        c.change(entry);
        const std::optional<CondOrderRefusal> refusal = CondOrderTicket::Validate(entry);
        // The test must stop here when there is no refusal, since the next lines read through the
        // optional.
        ASSERT_TRUE(refusal) << c.what;
        EXPECT_EQ(refusal->field, c.field) << c.what;
        EXPECT_EQ(refusal->message, c.message) << c.what;
    }
}

TEST(CondOrderTicket, APriceOrderCollectsItsThirteenFieldsButTheSendersTwo)
{
    CondOrderEntry entry = PriceOrder();
    entry.condition.withVolume = true;
    entry.condition.volumeRef = 1;
    entry.condition.volumeOp = 1;
    entry.volumeConditionText = "500";
    // The grouped price shows that Collect passes the typed text on, whereas the volume is a
    // number in the entry and becomes the text "10".
    entry.priceText = "4,600";
    entry.active = true;
    const CondOrderTicket::Collected collected = CondOrderTicket::Collect(entry, Now());
    ASSERT_TRUE(collected.fields) << collected.refusal;
    const CondOrderFields& f = *collected.fields;
    EXPECT_EQ(f.account, "0011D0001");
    EXPECT_EQ(f.bs, "0");
    EXPECT_EQ(f.stock, "BBRI");
    EXPECT_EQ(f.price, "4,600") << "the price as typed";
    EXPECT_EQ(f.volume, "10");
    // Read digit by digit: page 0, price reference 0, price operator 0, volume condition on 1,
    // volume reference 1, volume operator 1.
    EXPECT_EQ(f.condition, "000111");
    EXPECT_EQ(f.priceCondition, "4500");
    EXPECT_EQ(f.volCondition, "500");
    // The time is filled in for a price order as well, from the order date and time in the entry.
    // The month comes first.
    EXPECT_EQ(f.timeCondition, "12-15-2026 10:00:00");
    EXPECT_EQ(f.active, "1");
    // The expiry is sent with a time of midnight, because the entry holds a date only.
    EXPECT_EQ(f.expDate, "12-15-2026 00:00:00");

    // The volume reference and operator keep their value 1. The code must still end after its
    // fourth digit, "0000", because the switch is off.
    entry.condition.withVolume = false;
    entry.volumeConditionText.clear();
    entry.active = false;
    const CondOrderTicket::Collected plain = CondOrderTicket::Collect(entry, Now());
    ASSERT_TRUE(plain.fields);
    EXPECT_EQ(plain.fields->condition, "0000");
    // An empty volume text is sent as "0" and not as an empty field.
    EXPECT_EQ(plain.fields->volCondition, "0");
    EXPECT_EQ(plain.fields->active, "0");
}

TEST(CondOrderTicket, TheDatesAreCheckedAgainstNow)
{
    struct Case
    {
        const char* what;
        CondOrderEntry entry;
        std::string refusal;
    };
    CondOrderEntry yesterday = PriceOrder();
    yesterday.priceExpiry = Now().GetDateOnly() - wxDateSpan::Day();
    // The order time lies an hour ahead so that the expiry is the only thing wrong. Otherwise the
    // refusal could be about the order date.
    CondOrderEntry timedYesterday = TimeOrder(Now() + wxTimeSpan::Hour());
    timedYesterday.timeExpiry = Now().GetDateOnly() - wxDateSpan::Day();
    // The limits are tested from both sides: exactly 7 days passes and one minute more does not,
    // one minute ahead passes and one minute past does not.
    const Case cases[] = {
        {"expiry yesterday", yesterday, "Expiry Date Cannot be less than current time"},
        {"time expiry yesterday", timedYesterday, "Expiry Date Cannot be less than current time"},
        {"one minute past", TimeOrder(Now() - wxTimeSpan::Minute()),
         "Order Date Cannot be less than current time"},
        {"7 days and a minute", TimeOrder(Now() + wxDateSpan::Days(7) + wxTimeSpan::Minute()),
         "Order Date Cannot be more than 7 days from now"},
        {"a minute ahead", TimeOrder(Now() + wxTimeSpan::Minute()), ""},
        {"7 days exactly", TimeOrder(Now() + wxDateSpan::Days(7)), ""},
        // A price condition carries the time fields but is not held to them.
        {"price order with a past time",
         []
         {
             CondOrderEntry e = PriceOrder();
             e.orderTime = Now() - wxTimeSpan::Hour();
             return e;
         }(),
         ""},
    };
    for (const Case& c : cases)
    {
        const CondOrderTicket::Collected collected = CondOrderTicket::Collect(c.entry, Now());
        EXPECT_EQ(collected.refusal, c.refusal) << c.what;
        // Fields and refusal exclude each other: a refused order has no fields that could be sent
        // by mistake.
        EXPECT_EQ(collected.fields.has_value(), c.refusal.empty()) << c.what;
    }
    const CondOrderTicket::Collected timed =
        CondOrderTicket::Collect(TimeOrder(Now() + wxTimeSpan::Minute()), Now());
    ASSERT_TRUE(timed.fields);
    EXPECT_EQ(timed.fields->condition, "10");
    // Now is 10:00:00, so a minute later gives 10:01:00. The time is built from the entry and not
    // from the moment passed as now.
    EXPECT_EQ(timed.fields->timeCondition, "12-15-2026 10:01:00");
}
} // namespace cond_order_ticket_test
