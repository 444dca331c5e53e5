// Conditional orders without a server: the condition in words, the list
// replies of tests/data/condorders, the command replies and the bodies.
#include <atomic>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/TIKOProClass.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/ConditionalOrders.h"
#include "tests/engine/accountdata/ReplyFixture.h"
#include "transport/HttpTransport.h"

namespace conditional_orders_test
{
namespace Col = ConditionalOrderColumn;

// The replies are kept in files, so a change to one of those files changes what the tests below
// expect.
std::string Reply(const std::string& name)
{
    return ReplyFixture("condorders", name);
}

TEST(ConditionalOrders, ConditionsInWords)
{
    struct Case
    {
        std::string code;
        std::string side;
        std::string text;
    };
    const std::string at = "At 12-15-2026 09:30:00 ";
    // Read the codes by position, counted from 0. A leading 0 is a price condition: position 1
    // picks the reference, position 2 the comparison, and a 1 at position 3 adds a volume part
    // from positions 4 and 5. So "002110" is last done price, "=", then best offer volume, ">=". A
    // leading 1 is a timed order whose second digit picks the price, and there the side matters:
    // "11" means the best bid for a buy and the best offer for a sell. An unknown digit drops its
    // words but keeps the rest, as in "0090".
    const Case cases[] = {
        {"0110", "Buy", "Best Bid Price <= 1500"},
        {"002110", "Buy", "Last Done Price = 1500 AND Best Offer Volume >= 100"},
        {"001101", "Sell", "Last Done Price <= 1500 AND Best Bid Volume <= 100"},
        {"0210", "Buy", "Best Offer Price <= 1500"},
        {"0700", "Buy", " >= 1500"},
        {"0000", "Buy", "Last Done Price >= 1500"},
        {"0090", "Buy", "Last Done Price1500"},
        {"0112", "Buy", "Best Bid Price <= 1500"},            // a position 3 other than 1 ends the text
        {"001192", "Buy", "Last Done Price <= 1500 AND 100"}, // a volume has no reference 9 and no "="
        {"10", "Buy", at + "Buy price 1500"},
        {"11", "Buy", at + "Buy price Best Bid Price"},
        {"11", "Sell", at + "Sell price Best Offer Price"},
        {"12", "Buy", at + "Buy price 1 Level Below Best Offer Price"},
        {"12", "Sell", at + "Sell price 1 Level Below Best Bid Price"},
        {"13", "Buy", at + "Buy price 2 Level Below Best Bid Price"},
        {"13", "Sell", at + "Sell price 2 Level Below Best Offer Price"},
        {"19", "Buy", at + "Buy price "},
        {"2", "Buy", ""},
        {"210", "Buy", ""},
        {"9999", "Buy", ""},
        // Too short for what its kind reads, or a non-digit where it reads.
        {"", "Buy", ""},
        {"1", "Buy", ""},
        {"1x", "Buy", ""},
        {"011", "Buy", ""},
        {"01a0", "Buy", ""},
        {"00111", "Buy", ""},
        {"0011-0", "Buy", ""},
        {"x110", "Buy", ""},
    };
    for (const Case& c : cases)
    {
        // The side is part of the trace because codes such as "11" stand in the table once for
        // each side.
        SCOPED_TRACE(c.code + " " + c.side);
        EXPECT_EQ(ConditionalOrders::BuildConditionText(c.code, "1500", "100", "12-15-2026 09:30:00", "1500",
                                                        c.side),
                  c.text);
    }
}

/// What a test reads of one conditional order.
struct Shown
{
    std::string created;
    std::string side;
    int sideColour;
    int price;
    int volume;
    std::string status;
    int statusColour;
    bool active;
    std::string time;
    std::string description;
    int priceCondition;
    int volumeCondition;
};

// Copies the cells out under the table's lock, so the caller compares plain values and holds no
// row pointer after the lock is gone. A missing ID is recorded as a failure and gives a zeroed
// record, which lets the test go on instead of using a null row.
Shown RowOf(DataTable& table, int id)
{
    DataTable::ScopedLock lock(table);
    const DataRow* row = table.FindRowByInt(id);
    EXPECT_NE(row, nullptr) << id;
    if (row == nullptr)
        return {};
    // Value-initialised, so a cell whose getter writes nothing reads as 0 or as an empty text and
    // not as a leftover from the stack.
    Shown shown{};
    row->GetString(Col::TimeCreated, shown.created);
    row->GetString(Col::BuySell, shown.side);
    shown.sideColour = row->GetTextColour(Col::BuySell);
    row->GetInt(Col::Price, shown.price);
    row->GetInt(Col::Volume, shown.volume);
    row->GetString(Col::Status, shown.status);
    shown.statusColour = row->GetTextColour(Col::Status);
    shown.active = row->GetCell(Col::Active).ToBool();
    row->GetString(Col::TimeCondition, shown.time);
    row->GetString(Col::Description, shown.description);
    row->GetInt(Col::PriceCondition, shown.priceCondition);
    row->GetInt(Col::VolumeCondition, shown.volumeCondition);
    return shown;
}

// Red sits in the lowest byte and green in the one above, the reverse of the usual RRGGBB
// notation.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;

TEST(ConditionalOrders, ListRepliesRefillTheTable)
{
    // One engine serves the whole test, so every reply after the first meets the rows of the one
    // before. The order of the calls matters: that is how the test sees that a refill drops the
    // old rows.
    TIKOProClass engine;
    DataTable& table = engine.GetAccountData().GetConditionalOrderTable();

    EXPECT_EQ(engine.ProcessCondorderList(Reply("list.txt")), 1);
    ASSERT_EQ(table.GetRowCount(), 2) << "the line of 15 elements is skipped";
    const Shown price = RowOf(table, 501);
    EXPECT_EQ(price.side, "Buy");
    EXPECT_EQ(price.sideColour, kRed);
    EXPECT_EQ(price.status, "Not Executed");
    EXPECT_EQ(price.statusColour, kGreen);
    EXPECT_TRUE(price.active);
    EXPECT_EQ(price.time, "12-31-2026 00:00:00") << "hour 24 is midnight";
    EXPECT_EQ(price.description, "Best Bid Price <= 9950");
    EXPECT_EQ(price.price, 9975);
    EXPECT_EQ(price.volume, 10);
    const Shown executed = RowOf(table, 503);
    EXPECT_EQ(executed.side, "Sell");
    EXPECT_EQ(executed.sideColour, kGreen);
    EXPECT_EQ(executed.statusColour, kRed);
    EXPECT_FALSE(executed.active) << "only the text \"1\" is active";
    EXPECT_EQ(executed.time, "12-31-2026 12:24:00");
    EXPECT_EQ(executed.description, "At 12-31-2026 12:24:00 Sell price 2 Level Below Best Offer Price");

    // The result is -1 and yet the table has changed: the old rows 501 and 503 have given way to
    // 601 and 602, read before the broken line. A caller can't take -1 to mean that the table was
    // left alone.
    EXPECT_EQ(engine.ProcessCondorderList(Reply("broken-third-line.txt")), -1);
    ASSERT_EQ(table.GetRowCount(), 2) << "the rows before the broken line, none of the last reply";
    const Shown lowerCase = RowOf(table, 601);
    EXPECT_EQ(lowerCase.statusColour, kRed) << "\"not executed\" is another status";
    EXPECT_FALSE(lowerCase.active);
    EXPECT_EQ(lowerCase.description, "Best Offer Price <= 900");
    const Shown odd = RowOf(table, 602);
    EXPECT_EQ(odd.side, "Sell") << "any side but \"0\" sells";
    EXPECT_EQ(odd.statusColour, kRed) << "an empty status";
    EXPECT_FALSE(odd.active) << "a number where the text stands";

    EXPECT_EQ(engine.ProcessCondorderList(Reply("duplicate-id.txt")), 1);
    // IDs 701 and 702 are both found below, so a count of 2 leaves no room for a second row of
    // 701: the repeated line added nothing.
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(RowOf(table, 701).created, "first") << "the first row of an ID wins";
    EXPECT_EQ(RowOf(table, 701).description, "Last Done Price >= 900");
    const Shown fractions = RowOf(table, 702);
    EXPECT_EQ(fractions.volume, 5) << "a fraction is cut toward zero";
    EXPECT_EQ(fractions.price, 3130);
    EXPECT_EQ(fractions.priceCondition, 0) << "a text where a number stands";
    EXPECT_EQ(fractions.volumeCondition, 0) << "beyond int";
    EXPECT_EQ(fractions.time, "");

    EXPECT_EQ(engine.ProcessCondorderList(""), 1);
    EXPECT_EQ(table.GetRowCount(), 0) << "an empty reply empties the table";
}

// Two refills at once and a reader between them: every look at the table
// finds one whole reply, never a mixture or a part.
TEST(ConditionalOrders, RefillsAtOnceNeverMix)
{
    // Both threads refill the same table of one engine, which is what makes their writes compete.
    TIKOProClass engine;
    DataTable& table = engine.GetAccountData().GetConditionalOrderTable();
    // Builds three lines of 16 elements that differ in the ID and carry the tag as their creation
    // time, the cell by which the reader below tells the two replies apart.
    const auto reply = [](const std::string& tag, int firstId)
    {
        std::string text;
        // Appended piece by piece: g++ 12 at -O3 sees an overflow in a prefixed number that cannot happen.
        for (int id = firstId; id < firstId + 3; ++id)
        {
            text += "[";
            text += std::to_string(id);
            text +=
                ",\"" + tag +
                "\",\"\",\"A\",\"BBCA\",\"RG\",1,9975,\"0\",\"0110\",1,0,\"Not Executed\",\"\",\"1\",\"\"]\n";
        }
        return text;
    };
    const std::string first = reply("first", 1);
    // The IDs 11 to 13 share nothing with 1 to 3. With equal IDs, the rule that the first row of
    // an ID wins could hide a mixture, as the count would stay at 3.
    const std::string second = reply("second", 11);
    // Counts the refilling threads still at work; each lowers it once after its last round, and at
    // 0 the reader stops.
    std::atomic<int> running{2};
    const auto refill = [&](const std::string& text)
    {
        for (int round = 0; round < 300; ++round)
            EXPECT_EQ(engine.ProcessCondorderList(text), 1);
        --running;
    };
    std::thread one(refill, first);
    std::thread two(refill, second);
    int looks = 0;
    int mixed = 0;
    // The second condition guarantees one look even when both threads have finished before the
    // loop begins, so the check below never passes on no looks.
    while (running.load() > 0 || looks == 0)
    {
        // Held from the count to the last cell, so that a look shows one moment of the table. It
        // is released at the end of each pass, which lets the refills go on.
        DataTable::ScopedLock lock(table);
        const int rows = table.GetRowCount();
        std::set<std::string> tags;
        for (int position = 0; position < rows; ++position)
            tags.insert(table.GetRow(position)->GetCell(ConditionalOrderColumn::TimeCreated).ToString());
        // The conditional binds last: 0 is added when the table is empty or has three rows of one
        // tag, otherwise 1. Three rows with the tags "first" and "second" make two tags and count
        // as mixed, and so does a table of one, two or six rows. An empty table is allowed because
        // a look may come before the first refill.
        mixed += rows == 0 || (rows == 3 && tags.size() == 1u) ? 0 : 1;
        ++looks;
    }
    one.join();
    two.join();
    EXPECT_EQ(mixed, 0) << "of " << looks << " looks";
    // Which reply ends up in the table depends on the timing, but both have three lines, so the
    // count is certain.
    EXPECT_EQ(table.GetRowCount(), 3);
}

TEST(ConditionalOrders, ACommandSucceedsOnlyWithAOneFromTheServer)
{
    // A failure carries what the customer is told of it.
    struct Case
    {
        bool completed;
        long status;
        std::string body;
        int result;
        std::string text;
    };
    // Success needs a completed exchange, status 200 and a body that is just "1" apart from its
    // line end. A 1 inside other text, as in "10" or the session page, is a failure, unlike in
    // ReadConsolidateReply, where any 1 counts. The text of a failure comes from the first line of
    // the body, from the status when that is not 200, or from the transport's error when nothing
    // completed.
    const Case cases[] = {
        {true, 200, "1", 1, ""},
        {true, 200, "1\r\n", 1, ""},
        {true, 200, "10\r\n", -1, "10"},
        {true, 200, "{\"result\":1}", -1, "{\"result\":1}"},
        {true, 200, "<html>Session expired (code 1)</html>\n<p>again</p>", -1,
         "<html>Session expired (code 1)</html>"},
        {true, 200, "0", -1, "0"},
        {true, 200, "false", -1, "false"},
        {true, 200, "", -1, ""},
        {true, 500, "1", -1, "HTTP 500"},
        {true, 302, "<a href=\"/login?1\">", -1, "HTTP 302"},
        {false, 0, "", -1, "Failed to connect to 127.0.0.1 port 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        HttpReply reply;
        reply.completed = c.completed;
        reply.status = c.status;
        reply.body = c.body;
        // Set only for the exchange that did not complete, whose text must then be this error, as
        // there is neither a status nor a body to tell of.
        reply.error = c.completed ? "" : "Failed to connect to 127.0.0.1 port 1";
        EXPECT_EQ(ConditionalOrders::ReadCommandReply(reply), c.result);
        EXPECT_EQ(ConditionalOrders::ReadCommandOutcome(reply).text, c.text);
    }
}

TEST(ConditionalOrders, BodiesEncodeEveryValue)
{
    // Filled by position, so the values must follow the order of the struct's members. A member
    // added or moved there would shift them without an error from the compiler, since these are
    // all texts.
    ConditionalOrders::NewOrder order{"00 1&x",
                                      "BBCA-R",
                                      "TN",
                                      "10",
                                      "9,975",
                                      "0",
                                      "10",
                                      "0",
                                      "",
                                      "12-15-2026 09:30:00",
                                      "Not Executed",
                                      "1",
                                      "12-31-2026 00:00:00"};
    // The comma of the price becomes %2C, the colons of the times %3A and the spaces %20. The
    // empty volume condition is still sent, as a name with nothing after the equals sign.
    EXPECT_EQ(ConditionalOrders::OrderBody(order),
              "request=orderConditional&brokerAccountId=00%201%26x&stockCode=BBCA-R&boardCode=TN&volume=10"
              "&price=9%2C975&BS=0&condition=10&priceCondition=0&volCondition=&timeCondition=12-15-2026%2009%"
              "3A30%3A00"
              "&status=Not%20Executed&active=1&expDate=12-31-2026%2000%3A00%3A00");
    EXPECT_EQ(ConditionalOrders::ViewBody("A=1"), "request=viewOrderConditional&brokerAccountId=A%3D1");
    // The id holds an ampersand on purpose: unencoded, it would end the field and add a second id
    // to the request.
    EXPECT_EQ(ConditionalOrders::SetActiveBody("A", "501&id=2", "0"),
              "request=setActiveConditional&brokerAccountId=A&id=501%26id%3D2&active=0");
    EXPECT_EQ(ConditionalOrders::DeleteBody("A", "501"),
              "request=deleteConditional&brokerAccountId=A&id=501");
}
} // namespace conditional_orders_test
