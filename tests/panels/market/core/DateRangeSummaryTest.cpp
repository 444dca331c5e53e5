// Every broker's trading over a range of days: the request body and what
// each reply puts into the summary grid's table.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/stream/StreamColour.h"
#include "panels/market/core/DateRangeSummary.h"
#include "tables/ColumnSchema.h"
#include "tables/DataTable.h"

namespace date_range_summary_test
{
// The summary grid's table: Code, then ten figures of all, domestic and foreign investors.
enum Column
{
    Code = 0,
    BFreq = 1,
    BVol,
    BVal,
    BAvg,
    SFreq,
    SVol,
    SVal,
    SAvg,
    NVol,
    NVal,
    // Domestic and Foreign are offsets to add to a figure's number, not columns to read: Domestic
    // + BVol is 12, Foreign + NVal is 30. Domestic alone has the same value as NVal, the last
    // figure of all investors.
    Domestic = 10,
    Foreign = 20,
};

// The table is filled only through Read, then looked at by broker and column number through Figure
// and Colour. Both helpers hold the table's lock for as long as they use the row pointer that
// FindRow gives them.
class DateRangeSummaryTest : public ::testing::Test
{
protected:
    DateRangeSummaryTest()
    {
        m_Table.AddColumn(ColumnType::Text, "STOCK", "Code", false, 60);
        for (int group = 0; group < 3; ++group)
        {
            // One group's ten columns in the order of the enum, BFreq to NVal. Only the two
            // frequencies are Int. Three rounds after the Code column give 31 columns, and the
            // types must stay in step with the enum because the tests address columns by number.
            for (const short type :
                 {ColumnType::Int, ColumnType::Double, ColumnType::Double, ColumnType::Double,
                  ColumnType::Int, ColumnType::Double, ColumnType::Double, ColumnType::Double,
                  ColumnType::Double, ColumnType::Double})
            {
                // Appended, not prefixed: g++ 12 at -O3 sees an overflow in a prefix that cannot happen.
                std::string name = "C";
                name += std::to_string(m_Table.GetColumnCount());
                m_Table.AddColumn(type, name, "", true, 60);
            }
        }
        // The broker code is the key: FindRow looks it up, and a second element of the same broker
        // lands in the same row.
        m_Table.SetKeyColumn(0);
    }

    DateRangeSummary::Outcome Read(const std::string& reply, int status = 200)
    {
        return DateRangeSummary::Read(status, reply, m_Table,
                                      [this](const std::string& code) -> std::optional<int>
                                      {
                                          // An unknown broker gives nullopt, while a known one may
                                          // still have the colour 0. The two reach Read as
                                          // different answers, though both end up white.
                                          const auto it = m_Colours.find(code);
                                          if (it == m_Colours.end())
                                              return std::nullopt;
                                          return it->second;
                                      });
    }

    double Figure(const std::string& broker, int column) const
    {
        DataTable::ScopedLock lock(m_Table);
        const DataRow* row = m_Table.FindRow(broker);
        // Stays -1 when the broker has no row, so a missing row cannot pass for a figure of 0.
        double value = -1;
        if (row != nullptr)
        {
            // Frequencies are stored as Int and the rest as Double, so the getter is chosen by the
            // column's type in the schema.
            if (m_Table.GetSchema().GetType(column) == ColumnType::Int)
            {
                int count = 0;
                row->GetInt(column, count);
                value = count;
            }
            else
                row->GetDouble(column, value);
        }
        return value;
    }

    int Colour(const std::string& broker, int column) const
    {
        DataTable::ScopedLock lock(m_Table);
        const DataRow* row = m_Table.FindRow(broker);
        // -2 marks a missing row, apart from the colours the tests expect.
        return row == nullptr ? -2 : row->GetTextColour(column);
    }

    DataTable m_Table;
    std::map<std::string, int> m_Colours{{"YP", 0x123456}, {"CC", 0}};
};

TEST(DateRangeSummaryBodyTest, KeysInTheirOrderAndTextsEscaped)
{
    // Empty arguments are still written as empty strings, so the four keys are present in both
    // bodies.
    EXPECT_EQ(DateRangeSummary::Body("BBCA", "RG", "2026-01-02", "2026-03-05"),
              R"({"code":"BBCA","board":"RG","startdate":"2026-01-02","enddate":"2026-03-05"})");
    EXPECT_EQ(DateRangeSummary::Body("A\"B", "", "", ""),
              R"({"code":"A\"B","board":"","startdate":"","enddate":""})");
}

TEST_F(DateRangeSummaryTest, TotalsAveragesAndNets)
{
    // Figures of all investors are domestic plus foreign: 3 + 2 buys, 100 + 100 volume and 150000
    // + 50000 value. The averages are value by volume, 200000 / 200 = 1000 bought and 60000 / 100
    // = 600 sold. The nets are bought less sold: 200 - 100 = 100 and 200000 - 60000 = 140000.
    const auto outcome = Read(R"({"result":true,"data":[{"broker":"YP","board":"RG",
        "dbuy_val":150000.0,"dbuy_vol":100.0,"dbuy_freq":3,"fbuy_val":50000.0,"fbuy_vol":100.0,"fbuy_freq":2,
        "dsell_val":0.0,"dsell_vol":0.0,"dsell_freq":0,"fsell_val":60000.0,"fsell_vol":100.0,"fsell_freq":1}]})");
    EXPECT_TRUE(outcome.read);
    EXPECT_FALSE(outcome.notes);
    EXPECT_EQ(Figure("YP", BFreq), 5);
    EXPECT_EQ(Figure("YP", BVol), 200);
    EXPECT_EQ(Figure("YP", BVal), 200000);
    EXPECT_EQ(Figure("YP", BAvg), 1000);
    EXPECT_EQ(Figure("YP", SFreq), 1);
    EXPECT_EQ(Figure("YP", SAvg), 600);
    EXPECT_EQ(Figure("YP", NVol), 100);
    EXPECT_EQ(Figure("YP", NVal), 140000);
    EXPECT_EQ(Colour("YP", NVol), StreamColour::Green);
    // Domestic: nothing sold, an average of 0 at volume 0, green nets.
    EXPECT_EQ(Figure("YP", Domestic + SAvg), 0);
    EXPECT_EQ(Colour("YP", Domestic + NVal), StreamColour::Green);
    // Foreign: equal volumes are yellow, a smaller buy value red.
    EXPECT_EQ(Colour("YP", Foreign + NVol), StreamColour::Yellow);
    // 50000 bought less 60000 sold is -10000, hence red although the volumes are level.
    EXPECT_EQ(Colour("YP", Foreign + NVal), StreamColour::Red);
    EXPECT_EQ(Colour("YP", Code), 0x123456);
}

TEST_F(DateRangeSummaryTest, OnlyFiguresOfTheServersFormCount)
{
    // A whole-number value or volume, and a frequency with a fraction, are not the server's.
    Read(R"({"result":true,"data":[{"broker":"YP","board":"RG","dbuy_val":1500,"dbuy_vol":1e2,
        "dbuy_freq":12.0,"fbuy_freq":4,"fbuy_vol":"100.0"}]})");
    // The form of the number decides, not its size: 1500 is a JSON integer and is left out, while
    // 1e2 has an exponent, parses as a double and counts as 100. For a frequency it is the
    // reverse: 12.0 is a double and reads 0, the integer 4 counts.
    EXPECT_EQ(Figure("YP", Domestic + BVal), 0);
    EXPECT_EQ(Figure("YP", Domestic + BVol), 100);
    EXPECT_EQ(Figure("YP", Domestic + BFreq), 0);
    EXPECT_EQ(Figure("YP", Foreign + BFreq), 4);
    // A figure sent as text reads 0 too, even if the text holds a proper number.
    EXPECT_EQ(Figure("YP", Foreign + BVol), 0);
}

TEST_F(DateRangeSummaryTest, ABrokerTwiceKeepsItsLastElement)
{
    Read(R"({"result":true,"data":[{"broker":"CC","board":"RG","dbuy_vol":100.0},
        {"broker":"CC","board":"RG","dbuy_vol":300.0},{"broker":"XX","board":"RG"}]})");
    // Three elements make two rows: the second CC replaces the first, giving 300 and not the sum
    // 400, and XX gets a row without having any figure.
    EXPECT_EQ(m_Table.GetRowCount(), 2);
    EXPECT_EQ(Figure("CC", BVol), 300);
    // A colour of 0, or a broker the list does not know, shows white.
    EXPECT_EQ(Colour("CC", Code), StreamColour::White);
    EXPECT_EQ(Colour("XX", Code), StreamColour::White);
}

TEST_F(DateRangeSummaryTest, RepliesThatFillNothing)
{
    struct Case
    {
        const char* name;
        int status;
        std::string reply;
        bool read;
        std::optional<std::string> notes;
    };
    // read tells whether the reply was accepted, not whether it brought rows: the last case is
    // accepted although its four elements are all skipped. Notes are passed on from an unaccepted
    // reply when they are text, also when result is the string "true", which does not count as
    // true.
    const Case cases[] = {
        {"another status", 500, R"({"result":true,"data":[{"broker":"YP","board":"RG"}]})", false, {}},
        {"empty", 200, "", false, {}},
        {"not JSON", 200, "<html>", false, {}},
        {"not an object", 200, R"([{"broker":"YP","board":"RG"}])", false, {}},
        {"data not an array", 200, R"({"result":true,"data":{}})", false, {}},
        {"refused with notes", 200, R"({"result":false,"notes":"Date range too long"})", false,
         "Date range too long"},
        {"a result that is no boolean", 200, R"({"result":"true","notes":"x","data":[]})", false, "x"},
        {"notes that are no text", 200, R"({"result":false,"notes":5})", false, {}},
        {"elements without broker or board",
         200,
         R"({"result":true,"data":[5,{"broker":"YP"},{"board":"RG"},{"broker":1,"board":"RG"}]})",
         true,
         {}},
    };
    for (const Case& c : cases)
    {
        // Each case starts from an empty table, so a row found afterwards can only come from its
        // own reply.
        m_Table.Clear();
        const auto outcome = Read(c.reply, c.status);
        EXPECT_EQ(outcome.read, c.read) << c.name;
        EXPECT_EQ(outcome.notes, c.notes) << c.name;
        EXPECT_EQ(m_Table.GetRowCount(), 0) << c.name;
    }
}
} // namespace date_range_summary_test
