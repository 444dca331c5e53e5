#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "tables/DataTable.h"
#include "tables/TopicTable.h"

namespace
{
void DeclareQuoteTable(DataTable& table)
{
    table.AddColumn(ColumnType::Text, "CODE", "Code", false, 60);
    table.AddColumn(ColumnType::Float, "LAST", "Last", false, 60);
    table.AddColumn(ColumnType::Double, "VOLUME", "Volume", 0, 0, 1, 80); // the 7-argument form
    table.SetKeyColumn(0);
}

bool Insert(DataTable& table, const std::string& code, float last)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(0, code);
    row->SetFloat(1, last);
    return table.CommitRow();
}

std::string CodeAt(const DataTable& table, int position)
{
    const DataRow* row = table.GetRow(position);
    return row ? row->GetCell(0).ToString() : "<none>";
}

class DataTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DeclareQuoteTable(m_Table);
        Insert(m_Table, "B", 1);
        Insert(m_Table, "A", 2);
        Insert(m_Table, "C", 3);
    }
    DataTable m_Table;
};
} // namespace

TEST_F(DataTableTest, RowsKeepCommitOrder)
{
    EXPECT_EQ(m_Table.GetRowCount(), 3);
    EXPECT_EQ(CodeAt(m_Table, 0), "B");
    EXPECT_EQ(CodeAt(m_Table, 1), "A");
    EXPECT_EQ(CodeAt(m_Table, 2), "C");
    EXPECT_EQ(m_Table.FindRowIndex("C"), 2);
    EXPECT_EQ(m_Table.GetRow(3), nullptr);
    EXPECT_EQ(m_Table.GetRow(-1), nullptr);
    EXPECT_EQ(m_Table.GetSchema().GetColumn(2)->showZero, true);
}

TEST_F(DataTableTest, CommitNeverUpdatesButRaisesVersion)
{
    const int version = m_Table.GetVersion();
    EXPECT_FALSE(Insert(m_Table, "A", 99));
    EXPECT_EQ(m_Table.GetRowCount(), 3);
    EXPECT_FLOAT_EQ(m_Table.FindRow("A")->GetCell(1).ToFloat(), 2.0f);
    EXPECT_EQ(m_Table.GetVersion(), version + 1);

    // A commit without BeginRow inserts nothing, yet readers still see a change.
    EXPECT_FALSE(m_Table.CommitRow());
    EXPECT_EQ(m_Table.GetVersion(), version + 2);
}

TEST_F(DataTableTest, InsertOrUpdatePattern)
{
    {
        DataTable::ScopedLock lock(m_Table);
        DataRow* row = m_Table.FindRow("A");
        ASSERT_NE(row, nullptr);
        row->SetFloat(1, 5.0f);
        EXPECT_FALSE(m_Table.CommitRow());
    }
    EXPECT_FLOAT_EQ(m_Table.FindRow("A")->GetCell(1).ToFloat(), 5.0f);
}

TEST_F(DataTableTest, RemovedRowsKeepTheirIds)
{
    const DataRow* c = m_Table.FindRow("C");
    EXPECT_TRUE(m_Table.RemoveRowByKey("A"));
    EXPECT_FALSE(m_Table.RemoveRowByKey("A"));
    EXPECT_FALSE(m_Table.RemoveRowByKey(""));
    EXPECT_EQ(m_Table.GetRowCount(), 2);
    EXPECT_EQ(CodeAt(m_Table, 0), "B");
    EXPECT_EQ(CodeAt(m_Table, 1), "C");
    EXPECT_EQ(m_Table.FindRow("A"), nullptr);
    EXPECT_EQ(m_Table.FindRow("C"), c); // rows never move

    Insert(m_Table, "D", 4);
    EXPECT_EQ(m_Table.FindRowIndex("D"), 3);
    EXPECT_EQ(CodeAt(m_Table, 2), "D");
}

TEST_F(DataTableTest, ClearResetsCountersKeepsSchema)
{
    m_Table.IncrementAppendCount();
    EXPECT_FALSE(m_Table.SetKeyColumn(1));
    m_Table.Clear();
    EXPECT_EQ(m_Table.GetVersion(), 0);
    EXPECT_EQ(m_Table.GetAppendCount(), 0);
    EXPECT_EQ(m_Table.GetRowCount(), 0);
    EXPECT_EQ(m_Table.GetColumnCount(), 3);
    EXPECT_EQ(m_Table.GetKeyColumn(), 0);
    Insert(m_Table, "Z", 1);
    EXPECT_EQ(m_Table.FindRowIndex("Z"), 0);
    m_Table.Clear();
    EXPECT_TRUE(m_Table.SetKeyColumn(0));

    m_Table.Reset();
    EXPECT_EQ(m_Table.GetColumnCount(), 0);
    EXPECT_EQ(m_Table.GetKeyColumn(), -1);

    // Redeclared narrower and of other types: the write buffer follows the
    // new columns, not the cells and colours it had before.
    m_Table.AddColumn(ColumnType::Int, "ID", "Id", false, 40);
    m_Table.SetKeyColumn(0);
    DataTable::ScopedLock lock(m_Table);
    DataRow* row = m_Table.BeginRow();
    EXPECT_FALSE(row->SetFloat(1, 2.0f));
    EXPECT_FALSE(row->SetTextColour(2, 0xFF));
    ASSERT_TRUE(row->SetInt(0, 7));
    EXPECT_EQ(row->GetCellCount(), 1);
    EXPECT_EQ(row->GetCell(0).GetKind(), CellValue::KindInt);
    EXPECT_TRUE(m_Table.CommitRow());
    ASSERT_NE(m_Table.FindRowByInt(7), nullptr);
    EXPECT_EQ(m_Table.FindRowByInt(7)->GetCellCount(), 1);
}

TEST(DataTable, KeyTypesAndEmptyKeys)
{
    DataTable text;
    DeclareQuoteTable(text);
    EXPECT_FALSE(Insert(text, "", 1)); // an empty text key is never inserted
    EXPECT_EQ(text.GetRowCount(), 0);

    DataTable byShort;
    byShort.AddColumn(ColumnType::Short, "NO", "", false, 0);
    byShort.AddColumn(ColumnType::Text, "NAME", "", false, 0);
    byShort.SetKeyColumn(0);
    {
        DataRow* row = byShort.BeginRow();
        row->SetString(1, "key never written");
        EXPECT_TRUE(byShort.CommitRow()); // inserted under key 0
    }
    EXPECT_NE(byShort.FindRowByShort(0), nullptr);
    EXPECT_EQ(byShort.FindRowByInt(0), nullptr); // wrong key type
    EXPECT_EQ(byShort.FindRow("0"), nullptr);

    DataTable book;
    book.AddColumn(ColumnType::Float, "PRICE", "", false, 0);
    book.SetKeyColumn(0);
    book.BeginRow()->SetFloat(0, 1250.0f);
    book.CommitRow();
    EXPECT_NE(book.FindRowByFloat(1250.0f), nullptr);
    EXPECT_EQ(book.FindRowByFloat(1250.01f), nullptr);
    EXPECT_EQ(book.FindRowIndex("1250"), -1);

    DataTable noKey;
    noKey.AddColumn(ColumnType::Text, "CODE", "", false, 0);
    noKey.BeginRow()->SetString(0, "X");
    EXPECT_FALSE(noKey.CommitRow());
    EXPECT_EQ(noKey.GetRowCount(), 0);
    EXPECT_EQ(noKey.GetRow(0), nullptr);
}

TEST(DataTable, ClearHighlightsOnEveryRow)
{
    DataTable table;
    DeclareQuoteTable(table);
    Insert(table, "A", 1);
    Insert(table, "B", 2);
    table.FindRow("A")->SetHighlight(1);
    table.FindRow("B")->SetHighlight(2);
    table.ClearHighlights();
    EXPECT_FALSE(table.FindRow("A")->IsHighlighted(1));
    EXPECT_FALSE(table.FindRow("B")->IsHighlighted(2));
}

TEST(TopicTable, StartsEmptyAndIsShared)
{
    auto topic = std::make_shared<TopicTable>();
    EXPECT_TRUE(topic->Key.empty());
    EXPECT_EQ(topic->RefCount, 0);
    EXPECT_EQ(topic->Table.GetRowCount(), 0);
    std::weak_ptr<TopicTable> reader = topic;
    auto held = reader.lock(); // a reader's own reference keeps the table alive
    topic.reset();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Table.GetVersion(), 0);
}

// The stream thread updates rows in place and inserts new ones while a grid
// worker reads whole rows under the lock. Run under -fsanitize=thread.
TEST(DataTableStress, WriterAndReaderShareOneTable)
{
    DataTable table;
    DeclareQuoteTable(table);
    constexpr int kCodes = 200;
    std::atomic<bool> done{false};

    std::thread writer(
        [&]
        {
            for (int i = 0; i < 20000; ++i)
            {
                // Appended: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal in front of a temporary.
                const std::string code = std::string("S").append(std::to_string(i % kCodes));
                DataTable::ScopedLock lock(table);
                if (DataRow* row = table.FindRow(code))
                    row->SetFloat(1, static_cast<float>(i));
                else
                {
                    DataRow* fresh = table.BeginRow();
                    fresh->SetString(0, code);
                    fresh->SetFloat(1, static_cast<float>(i));
                }
                table.CommitRow();
                if (i % 97 == 0)
                    table.ClearHighlights();
            }
            done = true;
        });

    int lastVersion = -1;
    long observedRows = 0;
    // Read at least once after the writer is done, so a busy machine that runs
    // the whole writer first still exercises the reader.
    for (bool last = false; !last;)
    {
        last = done;
        DataTable::ScopedLock lock(table);
        const int version = table.GetVersion();
        EXPECT_GE(version, lastVersion);
        lastVersion = version;
        const int count = table.GetRowCount();
        for (int i = 0; i < count; ++i)
        {
            const DataRow* row = table.GetRow(i);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->GetCell(0).ToString().front(), 'S');
            ++observedRows;
        }
    }
    writer.join();
    EXPECT_EQ(table.GetRowCount(), kCodes);
    EXPECT_EQ(table.GetVersion(), 20000);
    EXPECT_GT(observedRows, 0);
}

// The lock is re-entrant for its holder and still excludes every other
// thread until the holder's outermost scope ends.
TEST(DataTableStress, NestedLocksHoldOtherThreadsOffUntilTheOutermostEnds)
{
    DataTable table;
    DeclareQuoteTable(table);
    std::atomic<int> stage{0};
    std::atomic<bool> entered{false};
    std::thread other;
    {
        DataTable::ScopedLock outer(table);
        {
            DataTable::ScopedLock inner(table);
            Insert(table, "A", 1); // a third level inside
            other = std::thread(
                [&]
                {
                    stage = 1;
                    DataTable::ScopedLock lock(table);
                    entered = true;
                    Insert(table, "B", 2);
                });
            while (stage.load() == 0)
                std::this_thread::yield();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(entered) << "an inner scope's end released the table";
        EXPECT_EQ(table.GetRowCount(), 1);
    }
    other.join();
    EXPECT_TRUE(entered);
    EXPECT_EQ(table.GetRowCount(), 2);
}

// A thread that reads or writes many rows in parts lets a thread waiting for
// the lock take it between two parts, instead of taking it back at once
// while the waiter is still waking up.
class DataTableMutexTest : public ::testing::Test
{
protected:
    /// Starts a thread that takes the lock once, and returns when it waits for it.
    void StartWaiter()
    {
        m_Waiter = std::thread(
            [this]
            {
                m_Mutex.lock();
                m_WaiterTook = true;
                m_Mutex.unlock();
            });
        while (!m_Mutex.HasWaiters())
            std::this_thread::yield();
    }
    void TearDown() override
    {
        if (m_Waiter.joinable())
            m_Waiter.join();
    }

    DataTable::Mutex m_Mutex;
    std::atomic<bool> m_WaiterTook{false};
    std::thread m_Waiter;
};

TEST_F(DataTableMutexTest, RelaxLetsTheWaiterTakeTheLockBeforeTheHolderGoesOn)
{
    m_Mutex.lock();
    StartWaiter();
    EXPECT_TRUE(m_Mutex.Relax());
    EXPECT_TRUE(m_WaiterTook);
    EXPECT_FALSE(m_Mutex.Relax()) << "no one waits any more";
    m_Mutex.unlock();
}

TEST_F(DataTableMutexTest, LetWaitersInBetweenTwoHoldsGivesTheLockToTheWaiterFirst)
{
    m_Mutex.lock();
    StartWaiter();
    m_Mutex.unlock();
    m_Mutex.LetWaitersIn();
    m_Mutex.lock();
    EXPECT_TRUE(m_WaiterTook);
    m_Mutex.unlock();
}

TEST_F(DataTableMutexTest, ANestedHoldIsNeverRelaxed)
{
    m_Mutex.lock();
    m_Mutex.lock();
    StartWaiter();
    EXPECT_FALSE(m_Mutex.Relax());
    m_Mutex.LetWaitersIn(); // the holder's own call returns at once
    EXPECT_FALSE(m_WaiterTook);
    m_Mutex.unlock();
    m_Mutex.unlock();
    m_Waiter.join();
    EXPECT_TRUE(m_WaiterTook);
}

// A benchmark tells a writer's wait for the lock apart from its own work: it
// hears of a take that blocked, on the thread that blocked, for as long as the
// holder kept the lock, and of no take that found the lock free.
TEST_F(DataTableMutexTest, AWaitObserverHearsOfEachBlockedTakeAndHowLongItWaited)
{
    struct Observer final : DataTable::LockWaitObserver
    {
        void Waited(std::chrono::steady_clock::duration waited) override
        {
            m_Waited = waited;
            m_Thread = std::this_thread::get_id();
            ++m_Calls;
        }
        std::chrono::steady_clock::duration m_Waited{};
        std::thread::id m_Thread;
        std::atomic<int> m_Calls{0};
    };
    Observer observer;
    m_Mutex.SetWaitObserver(&observer);
    m_Mutex.lock();
    m_Mutex.unlock();
    EXPECT_EQ(observer.m_Calls, 0) << "a free lock was taken without a wait";

    m_Mutex.lock();
    StartWaiter();
    // The waiter has been waiting at least since it was counted.
    const auto counted = std::chrono::steady_clock::now();
    const auto released = std::chrono::steady_clock::now();
    m_Mutex.unlock();
    const std::thread::id waiter = m_Waiter.get_id();
    m_Waiter.join();
    m_Mutex.SetWaitObserver(nullptr);
    ASSERT_EQ(observer.m_Calls, 1);
    EXPECT_EQ(observer.m_Thread, waiter);
    EXPECT_GE(observer.m_Waited, released - counted);
    EXPECT_GT(observer.m_Waited.count(), 0);
}
