// The e-IPO panel's tables and what the service's replies make of them.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "products/eipo/core/EIPORows.h"
#include "tables/DataTable.h"

namespace eipo_rows_test
{
using namespace EIPORows;

// The result is preset here and in the readers below, so a getter that writes nothing yields an
// empty text or 0 instead of an undefined value.
std::string Text(const DataRow& row, int column)
{
    std::string text;
    row.GetString(column, text);
    return text;
}

int Int(const DataRow& row, int column)
{
    int value = 0;
    row.GetInt(column, value);
    return value;
}

// Flags are read through the integer getter; any value other than 0 counts as true.
bool Bool(const DataRow& row, int column)
{
    return Int(row, column) != 0;
}

// For columns whose values can pass 32 bits, such as an offered lot of 5,000,000,000.
std::int64_t Int64(const DataRow& row, int column)
{
    std::int64_t value = 0;
    row.GetInt64(column, value);
    return value;
}

float Float(const DataRow& row, int column)
{
    float value = 0;
    row.GetFloat(column, value);
    return value;
}

double Double(const DataRow& row, int column)
{
    double value = 0;
    row.GetDouble(column, value);
    return value;
}

// GoogleTest builds a new fixture for each test, so both tables start empty and no rows carry
// over.
class EIPORowsTest : public testing::Test
{
protected:
    // The columns and the key column must be declared before a reply is read, since rows are
    // filled by column and found by key.
    EIPORowsTest()
    {
        DeclareIpoTable(m_Ipo);
        DeclareOrderTable(m_Orders);
    }

    // A missing row is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The empty static row then lets the test go on without following a null
    // pointer.
    const DataRow& Ipo(const char* code)
    {
        const DataRow* row = m_Ipo.FindRow(code);
        EXPECT_NE(row, nullptr) << code;
        static DataRow none;
        return row != nullptr ? *row : none;
    }
    // The same lookup for orders. The tests call it again after a later reply instead of relying
    // on an earlier reference to see the update.
    const DataRow& Order(const char* id)
    {
        const DataRow* row = m_Orders.FindRow(id);
        EXPECT_NE(row, nullptr) << id;
        static DataRow none;
        return row != nullptr ? *row : none;
    }

    DataTable m_Ipo;
    DataTable m_Orders;
};

// Cells are addressed by column position, so a column moved or inserted without its constant would
// make readers fetch the wrong cell. That is why the order is checked and not just the set of
// keys.
TEST_F(EIPORowsTest, TheTablesHoldTheirColumnsInOrder)
{
    const std::vector<std::string> ipoKeys = {"SORTSEQ",
                                              "CODE",
                                              "NAME",
                                              "START",
                                              "END",
                                              "PRICE",
                                              "HASW",
                                              "ADATE",
                                              "OPRICE",
                                              "DDATE",
                                              "OSTART",
                                              "OEND",
                                              "IPOSTAGE",
                                              "IPOSTAGE_DESC",
                                              "IPOSTATUS",
                                              "IPOSTATUS_DESC",
                                              "BACKCOLOR",
                                              "SECTOR",
                                              "BUSINESS",
                                              "CURRPERIOD",
                                              "PERIOD",
                                              "RATIOSTOCK",
                                              "RATIOWARRANT",
                                              "OFFERED_LOT",
                                              "SUBMIT",
                                              "LOGOFILE",
                                              "PROSPEKTUSLINK",
                                              "DRAFTPROSPEKTUSLINK",
                                              "SUMMARYPROSPEKTUSLINK",
                                              "UNDERWRITER",
                                              "FINALPROSPECTUSLINK"};
    // Matched to ipoKeys by position. A new key needs its type at the same place, because the loop
    // reads ipoTypes[i] and only the number of keys is compared with the columns.
    const std::vector<short> ipoTypes = {5, 0, 0, 9, 9, 0, 1, 9, 4, 9, 9, 9, 4, 0, 4, 0,
                                         4, 0, 0, 0, 0, 4, 4, 5, 1, 0, 0, 0, 0, 0, 0};
    const std::vector<std::string> orderKeys = {
        "ORDERID",    "CUSTID",          "ORDERTIME",      "STOCKID",     "PRICE",       "LOT",
        "AMOUNT",     "AFFILIATED",      "EMPLOYEE",       "BENEFICIARY", "PREMIUM",     "CONFIRM",
        "TYPE",       "STAGE",           "ORDERTYPEDESC",  "BEI_STATUS",  "ORDERSTATUS", "STATUSDESC",
        "TRANSFERID", "BEI_STATUS_DESC", "IPO_STAGE_DESC", "ISBOOKMONEY", "BEI_LOT",     "ALLOCATED",
        "HASTC",      "AMEND",           "CANCEL"};
    const std::vector<short> orderTypes = {0, 0, 8, 0, 6, 6, 7, 1, 1, 1, 1, 1, 4, 4,
                                           0, 4, 4, 0, 4, 0, 0, 1, 4, 4, 1, 1, 1};
    // These stop the test on a mismatch, as the loops below index the columns with the expected
    // sizes and could read past the end.
    ASSERT_EQ(IpoColumns().size(), ipoKeys.size());
    ASSERT_EQ(OrderColumns().size(), orderKeys.size());
    for (std::size_t i = 0; i < ipoKeys.size(); ++i)
    {
        EXPECT_EQ(IpoColumns()[i].key, ipoKeys[i]);
        EXPECT_EQ(IpoColumns()[i].type, ipoTypes[i]) << ipoKeys[i];
        EXPECT_EQ(IpoColumns()[i].width, ipoKeys[i] == "SUBMIT" ? 30 : 40) << ipoKeys[i];
    }
    for (std::size_t i = 0; i < orderKeys.size(); ++i)
    {
        const bool button = orderKeys[i] == "HASTC" || orderKeys[i] == "AMEND" || orderKeys[i] == "CANCEL";
        EXPECT_EQ(OrderColumns()[i].key, orderKeys[i]);
        EXPECT_EQ(OrderColumns()[i].type, orderTypes[i]) << orderKeys[i];
        EXPECT_EQ(OrderColumns()[i].button, button) << orderKeys[i];
    }
    EXPECT_EQ(m_Ipo.GetKeyColumn(), Code);
    EXPECT_EQ(m_Orders.GetKeyColumn(), OrderId);
}

TEST_F(EIPORowsTest, OfferingsShowTheirStagesDatesPricesAndColours)
{
    // The list mixes three usable codes with entries to be skipped: an empty code, a number and a
    // text. BOOK comes twice to show how a repeat is merged, and its underwriters include one
    // without a code and one that is no object.
    const std::string reply = R"([
        {"sortseq":7,"code":"BOOK","name":"Book","ipostatus":2,"ipostage":0,"bstart":"2026-12-01",
         "bend":"2026-12-05","ostart":"2026-12-10","oend":"2026-12-12","bpfrom":100,"bpto":150,"oprice":0,
         "backgroundcolor":"#1A2B3C","hasW":true,"offered_lot":5000000000,
         "files":{"url_logo":"https://cdn.example/l/book.png?v=2","url_draft":"D","url_summary":"S",
                  "url_add":"A","url_final":"F"},
         "underwriters":[{"code":"AA","name":"Alpha"},{"name":"no code"},{"code":"BB","name":"Beta"},3]},
        {"sortseq":8,"code":"OFFR","ipostatus":3,"ipostage":1,"bstart":"2026-11-01","ostart":"2026-12-10",
         "oend":"bad","oprice":250,"backgroundcolor":"#abc","files":{"url_logo":"nologo"}},
        {"sortseq":9,"code":"WAIT","ipostatus":3,"ipostage":0,"backgroundcolor":"#xyz"},
        {"sortseq":10,"code":"","name":"no code"}, 5, "text",
        {"sortseq":11,"code":"BOOK","name":"Book again","ipostatus":2,"ipostage":1,"bpfrom":"120"}
    ])";
    ASSERT_EQ(ReadIpoList(reply, m_Ipo), 0);
    ASSERT_EQ(m_Ipo.GetRowCount(), 3);

    // The repeat rewrites the row in full except for SORTSEQ: fields it does not send fall back to
    // their defaults and do not keep the first entry's values. So the price becomes 0 - 0, as
    // bpfrom is a text and bpto is absent, and the colour turns white.
    const DataRow& book = Ipo("BOOK");
    EXPECT_EQ(Int64(book, SortSeq), 7) << "a repeated code keeps its first SORTSEQ";
    EXPECT_EQ(Text(book, Name), "Book again") << "and takes the last values";
    EXPECT_EQ(Text(book, Price), "0 - 0") << "a price of another type counts as 0";
    EXPECT_FALSE(Bool(book, Submit)) << "status 2 at stage 1";
    EXPECT_EQ(Int(book, BackColor), 0xFFFFFF) << "an absent colour is white";

    const DataRow& offer = Ipo("OFFR");
    EXPECT_EQ(Text(offer, Price), "250");
    // Submit needs status and stage to agree: status 2 with stage 0, or status 3 with stage 1. The
    // crossed pairs, BOOK's repeat and WAIT, are refused.
    EXPECT_TRUE(Bool(offer, Submit));
    // The short form doubles each digit, so #abc is #aabbcc. The stored number has red in its
    // lowest byte, which turns the order round to 0xCCBBAA.
    EXPECT_EQ(Int(offer, BackColor), 0xCCBBAA);
    EXPECT_EQ(offer.GetTextColour(IpoStatusDesc), 0xCCBBAA);
    wxDateTime start;
    offer.GetDateTime(Start, start);
    EXPECT_EQ(start.Format("%Y-%m-%d"), "2026-12-10") << "the offering's dates outside book building";
    wxDateTime end;
    offer.GetDateTime(End, end);
    EXPECT_FALSE(end.IsValid()) << "a date that does not parse stays empty";
    EXPECT_EQ(Text(offer, LogoFile), "") << "a logo address without \"/\"";

    const DataRow& wait = Ipo("WAIT");
    EXPECT_FALSE(Bool(wait, Submit)) << "status 3 at stage 0";
    EXPECT_EQ(Int(wait, BackColor), 0xFFFFFF) << "no hexadecimal colour";

    // The first reading of BOOK, before its repeat, as a reply of its own.
    DataTable single;
    DeclareIpoTable(single);
    // The cut text ends in a comma after the first BOOK entry, so an empty object is added to keep
    // the array valid. Having no code, it adds no row. The cut depends on the exact spelling of
    // the entry with sortseq 8.
    ASSERT_EQ(ReadIpoList(reply.substr(0, reply.find("{\"sortseq\":8")) + "{}]", single), 0);
    const DataRow& first = *single.FindRow("BOOK");
    EXPECT_EQ(Text(first, Price), "100 - 150");
    EXPECT_TRUE(Bool(first, Submit));
    EXPECT_EQ(Int(first, BackColor), 0x3C2B1A);
    EXPECT_EQ(first.GetTextColour(IpoStage), 0x3C2B1A);
    first.GetDateTime(Start, start);
    EXPECT_EQ(start.Format("%Y-%m-%d"), "2026-12-01");
    EXPECT_EQ(Int64(first, OfferedLot), 5000000000);
    // The file name is what follows the last slash, without the query: book.png?v=2 becomes
    // book.png, placed under eipo/.
    EXPECT_EQ(Text(first, LogoFile), "eipo/book.png");
    // Only entries with a code count, so the one without it and the number 3 leave no line. Each
    // name ends with a line break, the last one too.
    EXPECT_EQ(Text(first, Underwriter), "Alpha\r\nBeta\r\n");
    // The reply's keys and the columns do not pair by name: url_draft fills ProspektusLink,
    // url_summary DraftProspektusLink and url_add SummaryProspektusLink. Whoever reads these
    // columns depends on this mapping.
    EXPECT_EQ(Text(first, ProspektusLink), "D");
    EXPECT_EQ(Text(first, DraftProspektusLink), "S");
    EXPECT_EQ(Text(first, SummaryProspektusLink), "A");
    EXPECT_EQ(Text(first, FinalProspectusLink), "F");
}

// The order list treats a repeated id the other way round from the offerings: the first entry
// stays and later ones are dropped. A single order read by ReadOrderInfo does replace the row's
// values.
TEST_F(EIPORowsTest, OrdersKeepTheirFirstReadingAndOrderInfoUpdatesIt)
{
    // The offered lot chooses the source of price and lot. B1 has offerlot 0, so it shows 120 and
    // 10 and ignores the offering price 999; O1 has offerlot 5, so it shows 250 and 5 and ignores
    // its book values of 1.
    const std::string reply = R"([
        {"orderid":"B1","custid":"C","stockid":"BOOK","bookprice":120,"booklot":10,"offerlot":0,
         "offeringprice":999,"orderamount":120000,"statusdesc":"Open","ordertime":"2026-12-01T09:30:00+0700"},
        {"orderid":"O1","stockid":"OFFR","offeringprice":250,"offerlot":5,"bookprice":1,"booklot":1,
         "statusdesc":"open","ordertime":"2026-12-01T09:30:00+07:00"},
        {"orderid":"S1","statusdesc":"Open "},
        {"orderid":"B1","statusdesc":"Rejected"},
        {"orderid":""}, []
    ])";
    ASSERT_EQ(ReadOrderList(reply, m_Orders), 0);
    // B1, O1 and S1 remain; the repeat, the empty id and the array add nothing.
    ASSERT_EQ(m_Orders.GetRowCount(), 3);
    const DataRow& book = Order("B1");
    EXPECT_EQ(Text(book, StatusDesc), "Open") << "a repeated id keeps its first values";
    EXPECT_FLOAT_EQ(Float(book, OrderPrice), 120.0f) << "offerlot 0: the book-building values";
    EXPECT_FLOAT_EQ(Float(book, Lot), 10.0f);
    EXPECT_DOUBLE_EQ(Double(book, Amount), 120000.0);
    // Amend and Cancel are set only for the exact status Open, the same spelling the click routing
    // asks for; a different case or a trailing blank turns them off.
    EXPECT_TRUE(Bool(book, Amend));
    EXPECT_TRUE(Bool(book, Cancel));
    const DataRow& offer = Order("O1");
    EXPECT_FLOAT_EQ(Float(offer, OrderPrice), 250.0f);
    EXPECT_FLOAT_EQ(Float(offer, Lot), 5.0f);
    EXPECT_FALSE(Bool(offer, Amend)) << "\"open\"";
    EXPECT_FALSE(Bool(Order("S1"), Cancel)) << "\"Open \"";

    // Both offset forms this build reads give the same moment.
    wxDateTime compact;
    wxDateTime colon;
    book.GetDateTime(OrderTime, compact);
    offer.GetDateTime(OrderTime, colon);
    // Both must be valid before they are compared, as wxDateTime does not support comparing
    // invalid dates.
    ASSERT_TRUE(compact.IsValid());
    ASSERT_TRUE(colon.IsValid());
    EXPECT_EQ(compact, colon);
    EXPECT_EQ(compact.ToUTC().Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC), "2026-12-01 02:30:00");

    // Takes one object, not a list. With no offerlot in it the book-building values are used, so
    // the price becomes 130, and the new status also has to switch the Amend flag off.
    ASSERT_EQ(ReadOrderInfo(R"({"orderid":"B1","custid":"C","statusdesc":"Cancelled","bookprice":130,
                               "booklot":4,"bei_orderid":"X"})",
                            m_Orders),
              0);
    EXPECT_EQ(Text(Order("B1"), StatusDesc), "Cancelled");
    EXPECT_FLOAT_EQ(Float(Order("B1"), OrderPrice), 130.0f);
    EXPECT_FALSE(Bool(Order("B1"), Amend));
    ASSERT_EQ(ReadOrderInfo(R"({"orderid":"N1","offerlot":3,"offeringprice":250})", m_Orders), 0);
    EXPECT_FLOAT_EQ(Float(Order("N1"), Lot), 3.0f) << "an unknown order is added";
    EXPECT_EQ(ReadOrderInfo("[]", m_Orders), 0);
    // The three listed orders and N1; the empty array parsed without error but changed nothing.
    EXPECT_EQ(m_Orders.GetRowCount(), 4);
}

// Replies may write the same number in several JSON forms. A value counts when it is whole, so 1e3
// reads as 1000, while 120.5 becomes 0 and is not cut to 120.
TEST_F(EIPORowsTest, AWholeNumberWrittenAsAFloatReadsAsTheNumber)
{
    // A price written 120.0 is the price 120; a text or a fraction is no integer.
    const struct
    {
        const char* price;
        float read;
    } cases[] = {{"120.0", 120.0f}, {"120", 120.0f}, {"\"120\"", 0.0f}, {"120.5", 0.0f}, {"1e3", 1000.0f}};
    for (const auto& c : cases)
    {
        // A new table for each case, because the order list keeps the first values of a repeated
        // id: with a shared table every later case would still show the first price of B1.
        DataTable orders;
        DeclareOrderTable(orders);
        // The offered lot is written as 0.0 on purpose: it has to read as 0 for the book-building
        // price and lot to be chosen.
        const std::string reply = std::string(R"([{"orderid":"B1","bookprice":)") + c.price +
                                  R"(,"booklot":10.0,"offerlot":0.0,"orderamount":1200000.0}])";
        ASSERT_EQ(ReadOrderList(reply, orders), 0) << c.price;
        const DataRow* row = orders.FindRow("B1");
        ASSERT_NE(row, nullptr) << c.price;
        EXPECT_FLOAT_EQ(Float(*row, OrderPrice), c.read) << c.price;
        EXPECT_FLOAT_EQ(Float(*row, Lot), 10.0f) << c.price;
        EXPECT_DOUBLE_EQ(Double(*row, Amount), 1200000.0) << c.price;
    }
}

// A return value other than 0 means only that the text is not JSON. Valid JSON of the wrong shape
// returns 0 and leaves the table alone, so callers cannot take 0 as proof that rows arrived.
TEST_F(EIPORowsTest, BrokenAndMisshapenReplies)
{
    EXPECT_NE(ReadIpoList("Couldn't connect to server", m_Ipo), 0);
    EXPECT_NE(ReadOrderList("{", m_Orders), 0);
    EXPECT_EQ(ReadOrderList(R"({"error":true})", m_Orders), 0) << "valid JSON, no rows, no message";
    EXPECT_EQ(ReadIpoList("[]", m_Ipo), 0);
    // Neither count can be negative, so a sum of 0 shows that both tables are empty.
    EXPECT_EQ(m_Ipo.GetRowCount() + m_Orders.GetRowCount(), 0);

    // The same object is used for each reply, which shows that a reading clears the earlier one:
    // the second reply has no msg, so the message ok must not remain, and the array must reset
    // isObject.
    OrderReply order;
    ASSERT_EQ(ReadOrderReply(R"({"msg":"ok","orderid":"A","orderref":"B"})", order), 0);
    EXPECT_TRUE(order.isObject);
    EXPECT_EQ(order.message, "ok");
    EXPECT_EQ(order.orderId, "B") << "orderref wins";
    ASSERT_EQ(ReadOrderReply(R"({"orderid":"A"})", order), 0);
    EXPECT_EQ(order.message, "");
    EXPECT_EQ(order.orderId, "A");
    ASSERT_EQ(ReadOrderReply("[1]", order), 0);
    EXPECT_FALSE(order.isObject);
    EXPECT_EQ(ReadOrderReply("nope", order), 3) << "RapidJSON's numbering: invalid value";

    EXPECT_EQ(ParseFailureText("Process EIPO List", 3), "Process EIPO List: 3");
    // An HTTP status is shown by its number and the body is dropped; for a failed transfer, code
    // 1, the body is itself the error text and is shown. ReadCustLimit words its messages the same
    // way.
    EXPECT_EQ(FailedReplyText("Process EIPO List", 500, "boom"), "Process EIPO List: HTTP status 500");
    EXPECT_EQ(FailedReplyText("Process EIPO List", 1, "Timeout was reached"),
              "Process EIPO List: Timeout was reached");
}

// The text is tried as UTF-8 first, since almost any bytes would pass as Latin-1 and multi-byte
// characters would come out as several wrong ones.
TEST(EIPOTermsTest, UTF8ElseLatin1)
{
    EXPECT_EQ(TermsText("<p>Rp \xE2\x80\x94 \xC2\xBD</p>"),
              wxString::FromUTF8("<p>Rp \xE2\x80\x94 \xC2\xBD</p>"));
    // The byte E9 starts a three-byte sequence in UTF-8, but a < follows, so the text is not valid
    // UTF-8 and the byte is read as the Latin-1 letter.
    EXPECT_EQ(TermsText("<p>caf\xE9</p>"), wxString(L"<p>caf\u00E9</p>"));
    EXPECT_EQ(TermsText(""), wxString());
}

// Anything but a hash with exactly three or six hexadecimal digits gives white, 0xFFFFFF. Black as
// #000 gives 0, so 0 is a real colour and cannot serve as a sign of failure.
TEST(EIPOColourTest, OnlyHashWithThreeOrSixDigits)
{
    const struct
    {
        const char* text;
        int colour;
    } cases[] = {{"#1A2B3C", 0x3C2B1A}, {"#abc", 0xCCBBAA},   {"#xyz", 0xFFFFFF},     {"", 0xFFFFFF},
                 {"1A2B3C", 0xFFFFFF},  {"#12345", 0xFFFFFF}, {"#1A2B3C4", 0xFFFFFF}, {"#000", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(OfferingColour(c.text), c.colour) << c.text;
}
} // namespace eipo_rows_test
