#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tables/DataTable.h"

// A table the stream writes keeps a copy for the windows' threads: what they
// read is the writer's rows as each of its holds left them, and the writer
// never waits for a reader that holds the copy.
namespace
{
constexpr int kValueColumns = 6;

void DeclareValueColumns(DataTable& table)
{
    table.AddColumn(ColumnType::Text, "CODE", "Code", false, 60);
    for (int c = 1; c <= kValueColumns; ++c)
        table.AddColumn(ColumnType::Int, "V" + std::to_string(c), "V", false, 60);
    table.SetKeyColumn(0);
}

/// Writes `value` into every value cell of the key's row (begun when new),
/// marks the first, and commits. The caller may hold the lock around several.
void WriteValues(DataTable& table, const std::string& code, int value, bool mark = false)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(code);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(0, code);
    }
    for (int c = 1; c <= kValueColumns; ++c)
        row->SetInt(c, value);
    if (mark)
        row->SetHighlight(1);
    table.CommitRow();
}

/// The table as readers see it: each shown row's code and first value, the
/// key lookups and the counters.
std::string ShownRows(const DataTable& table)
{
    DataTable::ScopedLock lock(table);
    std::string shown;
    table.VisitRows(0, table.GetRowCount(),
                    [&](int position, const DataRow& row)
                    {
                        const std::string code = row.GetCell(0).ToString();
                        shown += std::to_string(position) + ":" + code + "=" +
                                 std::to_string(row.GetCell(1).ToInt()) + "@" +
                                 std::to_string(table.FindRowIndex(code)) + " ";
                    });
    return shown + "v" + std::to_string(table.GetVersion()) + " a" + std::to_string(table.GetAppendCount());
}

// Every case holds for a table whose rows are kept packed as well.
class ReadersCopyTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        DeclareValueColumns(m_Table);
        if (GetParam())
        {
            ASSERT_TRUE(m_Table.KeepRowsPacked());
        }
        m_Table.KeepReadersCopy();
        WriteValues(m_Table, "BBCA", 1);
        WriteValues(m_Table, "BBRI", 2);
    }

    DataTable m_Table;
};
} // namespace

TEST_P(ReadersCopyTest, TheCopyShowsEachHoldOfTheWriterOnceItEnds)
{
    DataTable& copy = m_Table.ReadersCopy();
    ASSERT_NE(&copy, &m_Table);
    EXPECT_TRUE(copy.IsReadersCopy());
    EXPECT_EQ(&m_Table.ReadersCopy(), &copy) << "one copy";
    EXPECT_EQ(ShownRows(copy), ShownRows(m_Table));

    const std::uint64_t seen = copy.GetGeneration();
    {
        DataTable::ScopedLock hold(m_Table);
        WriteValues(m_Table, "BBCA", 10);
        WriteValues(m_Table, "TLKM", 3);
        m_Table.IncrementAppendCount();
        EXPECT_EQ(ShownRows(copy), "0:BBCA=1@0 1:BBRI=2@1 v2 a0") << "nothing before the hold ends";
        EXPECT_EQ(copy.GetGeneration(), seen);
    }
    EXPECT_EQ(ShownRows(copy), "0:BBCA=10@0 1:BBRI=2@1 2:TLKM=3@2 v4 a1");
    EXPECT_GT(copy.GetGeneration(), seen);
}

TEST(ReadersCopy, ATableThatKeepsNoCopyIsReadItself)
{
    DataTable table;
    DeclareValueColumns(table);
    EXPECT_EQ(&table.ReadersCopy(), &table);
    EXPECT_FALSE(table.IsReadersCopy());
}

// While a reader holds the copy the writer goes on: its holds end at once,
// what the reader reads stays as it was, and what the writer did in the
// meantime is in the copy as soon as the reader lets it go, in the order done.
TEST_P(ReadersCopyTest, TheWriterGoesOnWhileAReaderHoldsTheCopy)
{
    DataTable& copy = m_Table.ReadersCopy();
    const std::string before = ShownRows(copy);
    std::string during;
    {
        DataTable::ScopedLock reading(copy);
        std::future<void> writes =
            std::async(std::launch::async,
                       [&]
                       {
                           for (int value = 3; value <= 50; ++value)
                               WriteValues(m_Table, value % 2 ? "BBCA" : "BBRI", value);
                           m_Table.Clear();
                           WriteValues(m_Table, "TLKM", 7);
                           WriteValues(m_Table, "BBCA", 8);
                       });
        ASSERT_EQ(writes.wait_for(std::chrono::seconds(30)), std::future_status::ready)
            << "the writer waited for the reader";
        during = ShownRows(copy);
    }
    EXPECT_EQ(during, before);
    EXPECT_EQ(ShownRows(copy), ShownRows(m_Table));
    EXPECT_EQ(ShownRows(copy), "0:TLKM=7@0 1:BBCA=8@1 v2 a0");
}

// A removal and a new row under the same key, in both orders, whether the
// copy takes them at once or from a reader's hold.
TEST_P(ReadersCopyTest, RemovalsAndNewRowsKeepTheirOrder)
{
    for (const bool readerHolds : {false, true})
    {
        SCOPED_TRACE(readerHolds ? "a reader held the copy" : "the copy was free");
        DataTable& copy = m_Table.ReadersCopy();
        std::thread reader;
        std::atomic<bool> holding{false};
        std::atomic<bool> release{false};
        if (readerHolds)
        {
            reader = std::thread(
                [&]
                {
                    DataTable::ScopedLock reading(copy);
                    holding = true;
                    while (!release)
                        std::this_thread::yield();
                });
            while (!holding)
                std::this_thread::yield();
        }
        {
            DataTable::ScopedLock hold(m_Table);
            WriteValues(m_Table, "ASII", 5);
            EXPECT_TRUE(m_Table.RemoveRowByKey("ASII")) << "added and removed in one hold";
            EXPECT_TRUE(m_Table.RemoveRowByKey("BBRI"));
            WriteValues(m_Table, "BBRI", 6); // removed, then added again
        }
        release = true;
        if (reader.joinable())
            reader.join();
        EXPECT_EQ(ShownRows(copy), ShownRows(m_Table));
        m_Table.Clear();
        WriteValues(m_Table, "BBCA", 1);
        WriteValues(m_Table, "BBRI", 2);
    }
}

// A mark stays in the copy until a reader clears it there; the writer's
// own marks are handed over, so a later write without a mark brings no old
// one back.
TEST_P(ReadersCopyTest, MarksStayUntilAReaderClearsThem)
{
    DataTable& copy = m_Table.ReadersCopy();
    const auto marked = [&copy]
    {
        DataTable::ScopedLock lock(copy);
        return copy.FindRow("BBCA")->IsHighlighted(1);
    };
    WriteValues(m_Table, "BBCA", 3, true);
    if (GetParam())
    {
        EXPECT_FALSE(marked()) << "packed rows keep no marks";
        return;
    }
    WriteValues(m_Table, "BBCA", 3);
    EXPECT_TRUE(marked()) << "a write that marks nothing leaves the mark";
    copy.ClearHighlights();
    WriteValues(m_Table, "BBCA", 4);
    EXPECT_FALSE(marked()) << "the writer's old mark came back";
    WriteValues(m_Table, "BBCA", 5, true);
    EXPECT_TRUE(marked());
}

TEST_P(ReadersCopyTest, ANewDeclarationReachesTheCopy)
{
    DataTable& copy = m_Table.ReadersCopy();
    {
        DataTable::ScopedLock hold(m_Table);
        m_Table.Reset();
        m_Table.AddColumn(ColumnType::Text, "BROKER", "Broker", false, 60);
        m_Table.AddColumn(ColumnType::Int, "LOTS", "Lots", false, 60);
        m_Table.SetKeyColumn(0);
        WriteValues(m_Table, "YP", 9);
    }
    EXPECT_EQ(copy.GetColumnCount(), 2);
    EXPECT_EQ(copy.GetSchema().GetLabel(0), "Broker");
    EXPECT_EQ(ShownRows(copy), "0:YP=9@0 v1 a0");
}

// Readers never see a row half written, nor two rows one hold wrote at
// different holds: the writer keeps two rows equal in every cell, each
// hold writing both, while readers take the copy again and again.
TEST_P(ReadersCopyTest, ReadersNeverSeeARowOrAHoldHalfWritten)
{
    WriteValues(m_Table, "BBRI", 1);
    DataTable& copy = m_Table.ReadersCopy();
    constexpr int kHolds = 20000;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<long> reads{0};
    const auto read = [&]
    {
        while (!done)
        {
            DataTable::ScopedLock lock(copy);
            const DataRow* first = copy.FindRow("BBCA");
            const DataRow* second = copy.FindRow("BBRI");
            const int value = first->GetCell(1).ToInt();
            for (const DataRow* row : {first, second})
                for (int c = 1; c <= kValueColumns; ++c)
                    if (row->GetCell(c).ToInt() != value)
                        ++torn;
            ++reads;
        }
    };
    std::thread readers[] = {std::thread(read), std::thread(read)};
    for (int value = 3; value < kHolds; ++value)
    {
        DataTable::ScopedLock hold(m_Table);
        WriteValues(m_Table, "BBCA", value, true);
        WriteValues(m_Table, "BBRI", value);
    }
    done = true;
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(torn, 0);
    EXPECT_GT(reads, 0);
    EXPECT_EQ(ShownRows(copy), ShownRows(m_Table));
}

INSTANTIATE_TEST_SUITE_P(PlainAndPacked, ReadersCopyTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& packed)
                         { return packed.param ? "Packed" : "Plain"; });
