/*
 * Checks how a DataRow stores cells and display attributes against a ColumnSchema. A row starts
 * empty and grows to the schema's width on its first accepted write; from then on cells can be
 * read and written by column number or by key. Colours, highlights and strikethrough live in
 * sequences beside the cells, with their own growth, and survive a reset of the cells. The last
 * test turns to the schema alone, for labels and for declarations it does not take as new columns.
 */
#include <functional>
#include <iterator>

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include "tables/DataRow.h"

namespace
{
// Builds the same five-column schema afresh for each test, one column for each of five types.
class DataRowTest : public ::testing::Test
{
protected:
    // The tests address columns by number, so this order is fixed: 0 CODE, 1 VOL, 2 PRICE, 3
    // VALUE, 4 DATE.
    void SetUp() override
    {
        m_Schema.AddColumn(ColumnType::Text, "CODE", "", false, 60);
        m_Schema.AddColumn(ColumnType::Int, "VOL", "Volume", true, 80);
        m_Schema.AddColumn(ColumnType::Float, "PRICE", "Price", false, 70);
        m_Schema.AddColumn(ColumnType::Double, "VALUE", "Value", false, 90);
        m_Schema.AddColumn(ColumnType::Date, "DATE", "Date", false, 90);
    }
    // Rows are given a pointer to this schema. As a fixture member it outlives the rows, which are
    // local to the test bodies.
    ColumnSchema m_Schema;
};
} // namespace

TEST_F(DataRowTest, FirstWriteExtendsToTheSchemaWithTypedZeros)
{
    DataRow row(&m_Schema);
    // Writing column 1 alone must create all five cells, the others with the empty value of their
    // column's type.
    ASSERT_TRUE(row.SetInt(1, 42));
    ASSERT_EQ(row.GetCellCount(), 5);
    EXPECT_EQ(row.GetCell(0).GetKind(), CellValue::KindText);
    EXPECT_EQ(row.GetCell(0).ToString(), "");
    EXPECT_EQ(row.GetCell(1).ToInt(), 42);
    EXPECT_EQ(row.GetCell(2).GetKind(), CellValue::KindFloat);
    EXPECT_EQ(row.GetCell(3).GetKind(), CellValue::KindDouble);
    // A date column starts as an empty text cell, which reads as invalid.
    EXPECT_EQ(row.GetCell(4).GetKind(), CellValue::KindText);
    EXPECT_FALSE(row.GetCell(4).ToDateTime().IsValid());
    // -1 stands for no colour set, which keeps 0 free as a real colour (black).
    EXPECT_EQ(row.GetTextColours(), std::vector<int>(5, -1));
    EXPECT_EQ(row.GetBackColours(), std::vector<int>(5, -1));
    EXPECT_EQ(row.GetHighlightBits(), std::vector<std::uint8_t>(5, 0));
    EXPECT_EQ(row.GetStrikethroughBits(), std::vector<std::uint8_t>(5, 0));

    DataRow other(&m_Schema);
    // A text goes into the Double column: the column type decides the initial value, not what may
    // be written later.
    ASSERT_TRUE(other.SetString(3, "x"));
    EXPECT_EQ(other.GetCellCount(), 5);
    EXPECT_EQ(other.GetCell(3).ToString(), "x");
}

TEST_F(DataRowTest, SettersRefuseOutsideTheSchema)
{
    DataRow row(&m_Schema);
    // With columns 0 to 4, index 5 is the first one past the end.
    EXPECT_FALSE(row.SetInt(5, 1));
    EXPECT_FALSE(row.SetString(-1, "x"));
    EXPECT_FALSE(row.SetTextColour(5, 1));
    EXPECT_FALSE(row.SetHighlight(-1));
    // A refused write must not grow the row either.
    EXPECT_EQ(row.GetCellCount(), 0);

    // Without a schema there is no width to grow to and no key to look up, so even column 0 is
    // refused.
    DataRow unbound;
    EXPECT_FALSE(unbound.SetInt(0, 1));
    EXPECT_FALSE(unbound.SetIntByKey("VOL", 1));
}

TEST_F(DataRowTest, GettersAndFallbacks)
{
    DataRow row(&m_Schema);
    row.SetString(0, "ABC");
    int asInt = -1;
    row.GetInt(0, asInt);
    EXPECT_EQ(asInt, 3); // a text read as int is its length

    DataRow empty(&m_Schema);
    // Starts at 7 to show that the getter overwrites it: a column that exists but has no cell yet
    // reads as 0, not as "leave alone". Dates differ, as the end of this test shows.
    int missing = 7;
    empty.GetInt(2, missing);
    EXPECT_EQ(missing, 0);
    std::string text = "keep";
    empty.GetString(0, text);
    EXPECT_EQ(text, "");
    const wxDateTime when(1, wxDateTime::Jan, 2024);
    wxDateTime out = when;
    empty.GetDateTime(4, out);
    EXPECT_EQ(out, when); // left unchanged
}

TEST_F(DataRowTest, ACellTakesTheKindOfEachWriteInTurn)
{
    // One cell written again and again, the kind changing or staying: each
    // write reads back exactly as the cell its value alone would make.
    const wxDateTime when(5, wxDateTime::Mar, 2024, 9, 30);
    // Every write lands in column 1, whose key is VOL, so the by-key setters hit the same cell.
    // The near-identical texts would catch a shortcut that skips a write after comparing only the
    // length or part of the bytes: "short" and "shore" differ in the last letter alone.
    const std::function<bool(DataRow&)> writes[] = {
        [](DataRow& r) { return r.SetString(1, "a text longer than a short string's room"); },
        [](DataRow& r) { return r.SetString(1, "short"); },
        // Texts of the same length, differing at the end, at the start, not at all.
        [](DataRow& r) { return r.SetString(1, "shore"); },
        [](DataRow& r) { return r.SetString(1, "SHORE"); },
        [](DataRow& r) { return r.SetString(1, "SHORE"); },
        [](DataRow& r) { return r.SetString(1, "a text longer than a short string's room"); },
        [](DataRow& r) { return r.SetString(1, "a text longer than a short string's ROOM"); },
        [](DataRow& r) { return r.SetString(1, "sixteen letters!"); },
        [](DataRow& r) { return r.SetString(1, "sixteen letters?"); },
        [](DataRow& r) { return r.SetInt(1, 70000); },
        [](DataRow& r) { return r.SetInt(1, -3); },
        [](DataRow& r) { return r.SetFloat(1, 2.5f); },
        [](DataRow& r) { return r.SetDouble(1, 1e30); },
        [](DataRow& r) { return r.SetShort(1, 300); },
        [](DataRow& r) { return r.SetChar(1, 'Q'); },
        [](DataRow& r) { return r.SetBoolFromInt(1, 7); },
        [](DataRow& r) { return r.SetInt64(1, std::int64_t(1) << 40); },
        [&](DataRow& r) { return r.SetDateTime(1, when); },
        [](DataRow& r) { return r.SetString(1, ""); },
        [](DataRow& r) { return r.SetIntByKey("VOL", 12); },
        [](DataRow& r) { return r.SetStringByKey("VOL", "by key"); },
    };
    // Lives through the whole list, so each write meets what the previous one left behind.
    DataRow row(&m_Schema);
    for (std::size_t i = 0; i < std::size(writes); ++i)
    {
        // A new row for each write gives the reference: a cell with no earlier content.
        DataRow alone(&m_Schema);
        ASSERT_TRUE(writes[i](row)) << i;
        ASSERT_TRUE(writes[i](alone)) << i;
        EXPECT_EQ(row.GetCell(1), alone.GetCell(1)) << "write " << i;
        EXPECT_EQ(row.GetCell(1).GetKind(), alone.GetCell(1).GetKind()) << "write " << i;
        // Filled beforehand so that a getter that appended, or left a tail of the old text, would
        // be noticed.
        std::string text = "a buffer the reader had before";
        row.GetString(1, text);
        EXPECT_EQ(text, alone.GetCell(1).ToString()) << "write " << i;
        // Has a value exactly when the cell is of the text kind. An empty text still counts as
        // one, so test for presence here, not for length.
        const std::optional<std::string_view> held = row.GetCell(1).GetText();
        EXPECT_EQ(held.has_value(), row.GetCell(1).GetKind() == CellValue::KindText) << "write " << i;
        if (held)
        {
            EXPECT_EQ(*held, text);
        }
    }
}

TEST_F(DataRowTest, ByKeyAccess)
{
    DataRow row(&m_Schema);
    EXPECT_FALSE(row.SetIntByKey("NOPE", 1));
    std::string text = "unchanged";
    // An unknown key leaves the caller's variable alone, unlike a known column without a cell,
    // which gives an empty string.
    row.GetStringByKey("NOPE", text);
    EXPECT_EQ(text, "unchanged");

    const wxDateTime when(5, wxDateTime::Mar, 2024, 9, 30);
    EXPECT_TRUE(row.SetStringByKey("CODE", "BBCA"));
    EXPECT_TRUE(row.SetDoubleByKey("VALUE", 1.5e9));
    EXPECT_TRUE(row.SetDateTimeByKey("DATE", when));
    EXPECT_TRUE(row.SetTextColourByKey("PRICE", 0x00FF00));
    EXPECT_FALSE(row.SetTextColourByKey("NOPE", 0x00FF00));

    row.GetStringByKey("CODE", text);
    EXPECT_EQ(text, "BBCA");
    double value = 0;
    row.GetDoubleByKey("VALUE", value);
    EXPECT_DOUBLE_EQ(value, 1.5e9);
    // Starts out invalid, so it can equal the expected date only if the getter has written it.
    wxDateTime got;
    row.GetDateTimeByKey("DATE", got);
    EXPECT_EQ(got, when);
    // Set by key and read by number, which confirms that PRICE leads to column 2.
    EXPECT_EQ(row.GetTextColour(2), 0x00FF00);
}

TEST_F(DataRowTest, AttributeSequencesExtendOnTheirOwn)
{
    DataRow row(&m_Schema);
    // Extends the text colours to all five columns and nothing else: no background colours and no
    // cells appear.
    ASSERT_TRUE(row.SetTextColour(2, 0x0000FF));
    EXPECT_EQ(row.GetTextColours(), (std::vector<int>{-1, -1, 0x0000FF, -1, -1}));
    EXPECT_TRUE(row.GetBackColours().empty());
    // Reading a colour from a sequence that is still empty gives -1 instead of failing.
    EXPECT_EQ(row.GetBackColour(3), -1);
    EXPECT_EQ(row.GetCellCount(), 0);

    // A later cell write keeps the colour already set.
    row.SetInt(1, 5);
    EXPECT_EQ(row.GetTextColour(2), 0x0000FF);

    // Two columns are struck and one is cleared again, to show that clearing column 2 leaves
    // column 4 as it was.
    row.SetStrikethrough(2, true);
    row.SetStrikethrough(4, true);
    row.SetStrikethrough(2, false);
    EXPECT_FALSE(row.IsStrikethrough(2));
    EXPECT_TRUE(row.IsStrikethrough(4));
}

TEST_F(DataRowTest, ResetCellsKeepsWidthAndAttributes)
{
    DataRow row(&m_Schema);
    row.SetString(0, "BBCA");
    row.SetFloat(2, 9875.0f);
    row.SetHighlight(2);
    row.SetBackColour(0, 0x040404);
    // Puts the cells back to the typed zeros of a first write: the price goes from 9875 to 0 and
    // stays a float. Highlight and colour remain, so a caller who wants them gone has to clear
    // them separately.
    row.ResetCells();
    EXPECT_EQ(row.GetCellCount(), 5);
    EXPECT_EQ(row.GetCell(0).ToString(), "");
    EXPECT_EQ(row.GetCell(2).GetKind(), CellValue::KindFloat);
    EXPECT_FLOAT_EQ(row.GetCell(2).ToFloat(), 0.0f);
    EXPECT_TRUE(row.IsHighlighted(2));
    EXPECT_EQ(row.GetBackColour(0), 0x040404);
}

TEST(ColumnSchema, LabelsAndDuplicateKeys)
{
    ColumnSchema schema;
    schema.AddColumn(ColumnType::Text, "CODE", "", false, 10);
    schema.AddColumn(-1, "IGNORED", "x", false, 10);
    schema.AddColumn(ColumnType::Int, "", "no key", false, 10);
    schema.AddColumn(ColumnType::Int, "CODE", "again", false, 10);
    // The label was declared empty, so the key takes its place; the later declaration of the same
    // key does not replace it with "again".
    EXPECT_EQ(schema.GetLabel(0), "CODE");
    // Four declarations end as one column but two records, so the two counts are not
    // interchangeable.
    EXPECT_EQ(schema.GetColumnCount(), 1);
    EXPECT_EQ(schema.GetRecordCount(), 2);
    EXPECT_EQ(schema.GetIndex("CODE"), 0);
    EXPECT_EQ(schema.GetIndex("IGNORED"), -1);
    // An index out of range gives an empty label, not an error.
    EXPECT_EQ(schema.GetLabel(7), "");
}
