// The quote board's picker lists built from a remark table: which remark
// types feed which list, first rows, repeats, and the sub-sectors of a sector.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "panels/market/core/StockQuoteLists.h"
#include "tables/DataTable.h"

namespace stock_quote_lists_test
{
// One row of the remark table. `type` decides which list the row can enter, `value` is its code
// and `description` the text shown.
struct Remark
{
    const char* type;
    const char* value;
    const char* description;
};

/// A remark table with the engine's columns (REMARKSID, TYPE, VALUE, DESCRIPTION).
void FillRemarks(DataTable& table, const std::vector<Remark>& remarks)
{
    // The order fixes the positions written below: 0 the id, 1 the type, 2 the value and 3 the
    // description.
    for (const char* key : {"REMARKSID", "TYPE", "VALUE", "DESCRIPTION"})
        table.AddColumn(ColumnType::Text, key, key, false, 100);
    table.SetKeyColumn(0);
    int id = 0;
    for (const Remark& remark : remarks)
    {
        DataTable::ScopedLock lock(table);
        DataRow* row = table.BeginRow();
        // Column 0 is the key, so each row gets a fresh number. Rows that repeat a type or a
        // description thus remain separate rows, which the tests on repeats need.
        row->SetString(0, std::to_string(++id));
        row->SetString(1, remark.type);
        row->SetString(2, remark.value);
        row->SetString(3, remark.description);
        table.CommitRow();
    }
}

/// Column `column` of every row of a list.
std::vector<std::string> Column(const DataTable& list, int column)
{
    std::vector<std::string> texts;
    // Held for the whole loop, so the row count and the row pointers stay valid while the texts
    // are copied out.
    DataTable::ScopedLock lock(list);
    for (int i = 0; i < list.GetRowCount(); ++i)
        texts.push_back(list.GetRow(i)->GetCell(column).ToString());
    return texts;
}

// GoogleTest creates a new fixture for each test, so both tables start fresh and a sub-sector
// rebuild in one test cannot affect another.
class StockQuoteListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Type 4 feeds the boards, 14 the sectors, 15 the sub-sectors, and 18 and 29 the
        // notations. Types 17 and 30 lie just outside that span and type 5 belongs to no list, so
        // their rows must not appear anywhere.
        FillRemarks(m_Remarks, {
                                   {"4", "M", "Main Board"},
                                   {"4", "D", "Development Board"},
                                   {"4", "X", "Main Board"}, // a repeated description: one row
                                   {"14", "1", "AGRI"},
                                   {"14", "2", "MINING"},
                                   {"14", "8", "FINANCE"},
                                   {"15", "11", "CROPS"},
                                   {"15", "12", "PLANTATION"},
                                   {"15", "21", "COAL MINING"},
                                   {"15", "81", "BANK"},
                                   {"15", "1", "AGRI OTHERS"}, // as long as the code: taken
                                   {"15", "19", "OTHERS"},
                                   {"15", "29", "OTHERS"},
                                   {"18", "X", "Suspended"},
                                   {"29", "E", "Negative equity"},
                                   {"17", "Q", "not a notation"},
                                   {"30", "Z", "not a notation"},
                                   {"5", "A", "0"},
                               });
        // The lists are built from the table's rows, so the table has to be filled first.
        m_Lists.Build(m_Remarks);
    }

    DataTable m_Remarks;
    StockQuoteLists m_Lists;
};

// Rows keep the order of the remark table. In the board and sector lists column 0 is the
// description and column 1 the code, with a first row for no choice whose code is empty. The
// notation list is the other way round, code first, and has no such row.
TEST_F(StockQuoteListsTest, BoardSectorAndNotationListsComeFromTheirRemarkTypes)
{
    EXPECT_EQ(Column(m_Lists.GetBoardList(), 0),
              (std::vector<std::string>{"ALL", "Main Board", "Development Board"}));
    // Of the two "Main Board" remarks the first wins, so its code M is kept and X is dropped.
    EXPECT_EQ(Column(m_Lists.GetBoardList(), 1), (std::vector<std::string>{"", "M", "D"}));
    EXPECT_EQ(Column(m_Lists.GetSectorList(), 0),
              (std::vector<std::string>{"ALL SECTORS", "AGRI", "MINING", "FINANCE"}));
    EXPECT_EQ(Column(m_Lists.GetSectorList(), 1), (std::vector<std::string>{"", "1", "2", "8"}));
    EXPECT_EQ(Column(m_Lists.GetNotationList(), 0), (std::vector<std::string>{"X", "E"}));
    EXPECT_EQ(Column(m_Lists.GetNotationList(), 1),
              (std::vector<std::string>{"Suspended", "Negative equity"}));
    const ColumnSchema& notation = m_Lists.GetNotationList().GetSchema();
    // Asserted because the label of column 2 is read next, which needs that column to exist.
    ASSERT_EQ(notation.GetColumnCount(), 3);
    EXPECT_EQ(notation.GetIndex("Desc"), 2);
    EXPECT_EQ(notation.GetLabel(2), "Description");
    EXPECT_EQ(m_Lists.GetSubSectorList().GetSchema().GetColumnCount(), 3);
}

// The sector's name is first turned into its code, and type 15 rows whose value begins with that
// code are taken in table order. AGRI has code "1", so 11, 12, 1 and 19 match; MINING has "2", so
// 21 and 29 match.
TEST_F(StockQuoteListsTest, SubSectorsAreThoseWhoseValueBeginsWithTheSectorsCode)
{
    m_Lists.RebuildSubSectors(m_Remarks, "AGRI");
    EXPECT_EQ(Column(m_Lists.GetSubSectorList(), 0),
              (std::vector<std::string>{"ALL SUBSECTORS", "CROPS", "PLANTATION", "AGRI OTHERS", "OTHERS"}));
    // "OTHERS" of MINING is a description already listed for AGRI: after a
    // rebuild for MINING it comes back, once.
    m_Lists.RebuildSubSectors(m_Remarks, "MINING");
    EXPECT_EQ(Column(m_Lists.GetSubSectorList(), 0),
              (std::vector<std::string>{"ALL SUBSECTORS", "COAL MINING", "OTHERS"}));
    // The code of "ALL SECTORS" is empty, and every value begins with an empty text. The expected
    // single row shows that this choice must not be handled as an ordinary prefix.
    m_Lists.RebuildSubSectors(m_Remarks, "ALL SECTORS");
    EXPECT_EQ(Column(m_Lists.GetSubSectorList(), 0), (std::vector<std::string>{"ALL SUBSECTORS"}));
    // Names are matched with their exact case. An unknown name leaves just the first row and does
    // not keep the sub-sectors of the sector chosen before.
    m_Lists.RebuildSubSectors(m_Remarks, "finance");
    EXPECT_EQ(Column(m_Lists.GetSubSectorList(), 0), (std::vector<std::string>{"ALL SUBSECTORS"}));
    m_Lists.RebuildSubSectors(m_Remarks, "FINANCE");
    EXPECT_EQ(Column(m_Lists.GetSubSectorList(), 0), (std::vector<std::string>{"ALL SUBSECTORS", "BANK"}));
}
} // namespace stock_quote_lists_test
