// The "My Devices" list reply, headless: what each reply does to the table,
// the times it reads and the bodies the panel sends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/account/core/TrustedDevices.h"
#include "tables/DataTable.h"

namespace trusted_devices_test
{
using Kind = TrustedDeviceListReply::Kind;

/// The table's rows as "id|brand|name|model|agent|os|created ms|last used ms".
std::vector<std::string> Rows(const DataTable& table)
{
    std::vector<std::string> rows;
    // Held for the whole loop, so the row count and the row pointers belong to one state of the
    // table.
    DataTable::ScopedLock lock(table);
    for (int i = 0; i < table.GetRowCount(); ++i)
    {
        const DataRow* row = table.GetRow(i);
        std::string line;
        // Relies on the text columns being numbered without a gap from Id to OsVersion; a column
        // inserted between them would change every expected line.
        for (int column = TrustedDeviceColumn::Id; column <= TrustedDeviceColumn::OsVersion; ++column)
        {
            std::string text;
            row->GetString(column, text);
            line += text + "|";
        }
        for (int column : {TrustedDeviceColumn::CreatedAt, TrustedDeviceColumn::LastUsed})
        {
            // A fresh value for each column, so a cell without a time shows as "invalid" and not
            // as the time read before it.
            wxDateTime when;
            row->GetDateTime(column, when);
            // The inner GetValue gives wxWidgets' 64-bit count of milliseconds since 1970 in UTC
            // and the outer one the plain integer, so the text does not depend on the machine's
            // time zone.
            line += when.IsValid() ? std::to_string(when.GetValue().GetValue()) : std::string("invalid");
            line += column == TrustedDeviceColumn::CreatedAt ? "|" : "";
        }
        rows.push_back(line);
    }
    return rows;
}

// Starts each test with one row, "OLD", in the table. Without it, a reply that clears the rows
// would look the same as one that leaves them alone.
class TrustedDevicesTest : public ::testing::Test
{
protected:
    TrustedDevicesTest()
    {
        DeclareTrustedDeviceTable(m_Table);
        Show(R"({"trustedDevices":[{"deviceId":"OLD","createdAt":5}]})");
    }

    /// Reads a reply and, as the panel does, replaces the rows unless it keeps them.
    TrustedDeviceListReply Show(const std::string& body)
    {
        TrustedDeviceListReply reply = ReadTrustedDeviceList(body);
        // An Error reply arrives here with no devices, so filling clears the table. The other two
        // kinds, NotAnObject and ParseError, skip the fill and the old rows stay.
        if (reply.kind == Kind::Devices || reply.kind == Kind::Error)
            FillTrustedDeviceTable(m_Table, reply.devices);
        return reply;
    }

    DataTable m_Table;
};

TEST_F(TrustedDevicesTest, TableHasTheEightColumnsKeyedOnTheId)
{
    EXPECT_EQ(m_Table.GetColumnCount(), 8);
    EXPECT_EQ(m_Table.GetKeyColumn(), TrustedDeviceColumn::Id);
    EXPECT_EQ(m_Table.GetSchema().GetColumn(TrustedDeviceColumn::Name)->key, "Name");
    EXPECT_EQ(m_Table.GetSchema().GetColumn(TrustedDeviceColumn::LastUsed)->type, ColumnType::DateTime);
}

TEST_F(TrustedDevicesTest, DevicesBecomeRowsWithEveryMemberAndTheirMilliseconds)
{
    // The raw strings join into a single JSON text. Both times end in odd milliseconds, 123 and
    // 456, which a conversion through whole seconds would lose.
    const auto reply = Show(R"({"trustedDevices":[{"deviceId":"D1","deviceBrand":"LENOVO",)"
                            R"("deviceGivenName":"laptop","deviceModel":"T14","userAgent":"Tickora/3.4",)"
                            R"("osVersion":"Debian 12","createdAt":1714028400123,"lastUsedAt":1733986800456}]})");
    EXPECT_EQ(reply.kind, Kind::Devices);
    EXPECT_EQ(Rows(m_Table), std::vector<std::string>{"D1|LENOVO|laptop|T14|Tickora/3.4|Debian 12|"
                                                      "1714028400123|1733986800456"});
}

TEST_F(TrustedDevicesTest, RepliesThatEmptyKeepOrRefillTheTable)
{
    struct Case
    {
        const char* body;
        Kind kind;
        std::vector<std::string> rows;
        const char* message;
    };
    // The id, five empty texts, the created time of 5 ms, and 0 for the last use that the reply
    // did not give.
    const std::string old = "OLD||||||5|0";
    // A boolean "error" makes an Error reply whether true or false, and a list beside it is
    // ignored; a text such as "yes" does not count. A message that is not text falls back to the
    // standard one. An object whose "trustedDevices" is absent or no array reads as an empty list
    // and clears the table, while broken JSON keeps the rows but still has a message.
    const std::vector<Case> cases = {
        {R"({"trustedDevices": []})", Kind::Devices, {}, ""},
        {R"({"other": 1})", Kind::Devices, {}, ""},
        {R"({"trustedDevices": {"deviceId":"X"}})", Kind::Devices, {}, ""},
        {R"({"error": false})", Kind::Error, {}, kFailedToListTrustedDevices},
        {R"({"error": true})", Kind::Error, {}, kFailedToListTrustedDevices},
        {R"({"error": true, "message": 7})", Kind::Error, {}, kFailedToListTrustedDevices},
        {R"({"error": true, "message": "Sesi habis", "trustedDevices": [{"deviceId":"X"}]})", Kind::Error, {},
         "Sesi habis"},
        {R"({"error": "yes", "trustedDevices": [{"deviceId":"X"}]})", Kind::Devices, {"X||||||0|0"}, ""},
        {R"(["not", "an", "object"])", Kind::NotAnObject, {old}, ""},
        {R"({"trustedDevices": [)", Kind::ParseError, {old}, kFailedToListTrustedDevices},
        {"", Kind::ParseError, {old}, kFailedToListTrustedDevices},
    };
    for (const Case& c : cases)
    {
        // Seeded again for each case, since the one before may have emptied or replaced the rows.
        Show(R"({"trustedDevices":[{"deviceId":"OLD","createdAt":5}]})");
        const auto reply = Show(c.body);
        EXPECT_EQ(reply.kind, c.kind) << c.body;
        EXPECT_EQ(reply.message, c.message) << c.body;
        EXPECT_EQ(Rows(m_Table), c.rows) << c.body;
    }
}

TEST_F(TrustedDevicesTest, EmptyIdsAreSkippedAndARepeatedIdKeepsTheLaterValues)
{
    // Seven entries leave two rows: the empty id, the missing id, the number and the text are
    // skipped. A keeps its place ahead of B but takes all its values from the last entry, so
    // "first" is gone. B's -5 and 1.5 both read as 0.
    Show(R"({"trustedDevices":[{"deviceId":"A","deviceBrand":"first","createdAt":1},)"
         R"({"deviceId":"","deviceBrand":"nameless"},{"deviceBrand":"no id"},42,"text",)"
         R"({"deviceId":"B","deviceModel":7,"createdAt":-5,"lastUsedAt":1.5},)"
         R"({"deviceId":"A","deviceModel":"later","lastUsedAt":9}]})");
    EXPECT_EQ(Rows(m_Table), (std::vector<std::string>{"A|||later|||0|9", "B||||||0|0"}))
        << "the later A has no brand and no created time; a wrong type reads as empty or 0";
}

TEST_F(TrustedDevicesTest, MissingTimeIsTheStartOf1970InUtc)
{
    const wxDateTime epoch = TrustedDeviceTime(0);
    EXPECT_EQ(epoch, wxDateTime(static_cast<time_t>(0)));
    EXPECT_EQ(epoch.Format("%Y-%m-%d %H:%M:%S", wxDateTime::UTC), "1970-01-01 00:00:00");
    // 1733986800 whole seconds and 456 ms. The format has no milliseconds, so they are checked on
    // their own. UTC is named each time because wxDateTime otherwise answers in local time.
    const wxDateTime late = TrustedDeviceTime(1733986800456);
    EXPECT_EQ(late.GetMillisecond(wxDateTime::UTC), 456);
    EXPECT_EQ(late.Format("%Y-%m-%dT%H:%M:%S", wxDateTime::UTC), "2024-12-12T07:00:00");
}

TEST(TrustedDeviceBodies, AreCompactJsonWithTheTextsEscaped)
{
    EXPECT_EQ(ListTrustedDeviceBody("demo06"), R"({"userId":"demo06"})");
    // The id is a"b\c; JSON needs a backslash before both the quote and the backslash, and the raw
    // string shows the body exactly as sent.
    EXPECT_EQ(RemoveTrustedDeviceBody("demo06", "a\"b\\c"), R"({"userId":"demo06","deviceId":"a\"b\\c"})");
}
} // namespace trusted_devices_test
