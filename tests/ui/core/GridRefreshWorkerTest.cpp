#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/WaitFor.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/core/GridRefreshWorker.h"
#include "ui/core/GridRowView.h"
#include "ui/core/StockFilter.h"

namespace
{
using namespace QuoteColumn;
using Clock = std::chrono::steady_clock;

// Waits until the refresh in flight ends, committing it when it published:
// what the grid does when its event arrives. True when rows were committed.
bool FinishRefresh(GridRefreshWorker& worker)
{
    bool committed = false;
    EXPECT_TRUE(WaitFor(
        [&]
        {
            committed = committed || worker.CommitPublished();
            return !worker.IsBusy();
        }));
    return committed;
}

// Holds the rebuild inside its second row until the test lets it go or the
// refresh is paused.
class GateFilter : public CustomGridFilter
{
public:
    bool Match(const GridRowView& rows, int dataRow, int) override
    {
        if (m_Closed && dataRow == 1)
        {
            m_Inside = true;
            while (m_Closed && !rows.IsCancelled())
                std::this_thread::yield();
            m_Inside = false;
        }
        return true;
    }
    std::atomic<bool> m_Closed{false};
    std::atomic<bool> m_Inside{false};
};

class GridRefreshWorkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Table = MakeThreeQuotes();
        GridColumn code = ShowColumn(Code);
        code.filter = &m_Gate;
        m_Rows.AddColumn(code);
        m_Rows.SetDataTable(m_Table);
        m_Rows.SetViewAttached(true);
        m_Worker.SetRowView(&m_Rows);
    }

    std::shared_ptr<DataTable> m_Table;
    GridRowView m_Rows;
    GateFilter m_Gate;
    std::atomic<int> m_Published{0};
    GridRefreshWorker m_Worker{[this]
                               {
                                   ++m_Published;
                               }};
};
} // namespace

TEST_F(GridRefreshWorkerTest, OneRefreshAtATimeCommittedOnTheCallersThread)
{
    m_Gate.m_Closed = true;
    ASSERT_TRUE(m_Worker.StartRefresh());
    ASSERT_TRUE(WaitFor([&] { return m_Gate.m_Inside.load(); }));
    EXPECT_FALSE(m_Worker.StartRefresh()) << "a second start returns at once";
    m_Gate.m_Closed = false;

    ASSERT_TRUE(WaitFor([&] { return m_Published.load() == 1; }));
    EXPECT_TRUE(m_Worker.IsBusy()) << "busy until the commit";
    EXPECT_TRUE(m_Rows.GetShownRows().empty()) << "nothing shown before the commit";
    EXPECT_FALSE(m_Worker.StartRefresh()) << "asked while the result waits";
    EXPECT_TRUE(m_Worker.CommitPublished());
    EXPECT_EQ(m_Rows.GetShownRows().size(), 3u);
    EXPECT_FALSE(m_Worker.CommitPublished()) << "committed once";
    // The rebuild asked meanwhile runs after the commit and finds nothing new.
    EXPECT_FALSE(FinishRefresh(m_Worker));
    EXPECT_EQ(m_Published.load(), 1);

    // Nothing changed: the refresh ends without publishing.
    ASSERT_TRUE(m_Worker.StartRefresh());
    EXPECT_FALSE(FinishRefresh(m_Worker));
    EXPECT_EQ(m_Published.load(), 1);
}

TEST_F(GridRefreshWorkerTest, PauseStopsARunningRebuildAndResumeStartsAfresh)
{
    m_Gate.m_Closed = true;
    ASSERT_TRUE(m_Worker.StartRefresh());
    ASSERT_TRUE(WaitFor([&] { return m_Gate.m_Inside.load(); }));
    m_Worker.Pause(); // returns once the worker is gone
    EXPECT_FALSE(m_Gate.m_Inside);
    EXPECT_FALSE(m_Worker.IsBusy());
    EXPECT_EQ(m_Published.load(), 0);
    EXPECT_FALSE(m_Worker.StartRefresh()) << "paused";

    m_Gate.m_Closed = false;
    m_Worker.Resume();
    ASSERT_TRUE(m_Worker.StartRefresh());
    EXPECT_TRUE(FinishRefresh(m_Worker));
    EXPECT_EQ(m_Rows.GetShownRows().size(), 3u);
}

TEST_F(GridRefreshWorkerTest, PublishedResultWaitsForItsCommitAcrossAPause)
{
    ASSERT_TRUE(m_Worker.StartRefresh());
    ASSERT_TRUE(WaitFor([&] { return m_Published.load() == 1; }));
    m_Worker.Pause();
    m_Worker.Resume();
    EXPECT_TRUE(m_Worker.IsBusy());
    EXPECT_TRUE(m_Worker.CommitPublished());
    EXPECT_EQ(m_Rows.GetShownRows().size(), 3u);
}

TEST_F(GridRefreshWorkerTest, AFillWhileAResultWaitsIsShownAfterThatResult)
{
    // As a panel fills its table on a reply: paused, filled, resumed, started;
    // no timer ticks after it.
    ASSERT_TRUE(m_Worker.StartRefresh());
    ASSERT_TRUE(WaitFor([&] { return m_Published.load() == 1; }));
    m_Worker.Pause();
    m_Table->Clear();
    m_Worker.Resume();
    EXPECT_FALSE(m_Worker.StartRefresh()) << "the waiting result goes first";

    EXPECT_TRUE(m_Worker.CommitPublished());
    EXPECT_EQ(m_Rows.GetShownRows().size(), 3u) << "the rows read before the fill";
    EXPECT_TRUE(FinishRefresh(m_Worker));
    EXPECT_TRUE(m_Rows.GetShownRows().empty()) << "then the filled table's";
    EXPECT_EQ(m_Published.load(), 2);
}

TEST_F(GridRefreshWorkerTest, NewRowViewDropsTheFormerViewsPendingResult)
{
    ASSERT_TRUE(m_Worker.StartRefresh());
    ASSERT_TRUE(WaitFor([&] { return m_Published.load() == 1; }));
    GridRowView other;
    other.AddColumn(ShowColumn(Code));
    other.SetDataTable(m_Table);
    other.SetViewAttached(true);
    m_Worker.SetRowView(&other);
    EXPECT_FALSE(m_Worker.IsBusy());
    EXPECT_FALSE(m_Worker.CommitPublished());
    EXPECT_TRUE(m_Rows.GetShownRows().empty());
    EXPECT_FALSE(m_Rows.IsCancelled()) << "the former view no longer follows this worker's switch";

    ASSERT_TRUE(m_Worker.StartRefresh());
    EXPECT_TRUE(FinishRefresh(m_Worker));
    EXPECT_EQ(other.GetShownRows().size(), 3u);
    m_Worker.SetRowView(nullptr);
}

// Records the thread every rebuild runs on.
class ThreadFilter : public CustomGridFilter
{
public:
    bool Match(const GridRowView&, int, int) override
    {
        m_Threads.insert(std::this_thread::get_id());
        return true;
    }
    std::set<std::thread::id> m_Threads; // written by the rebuild, read after its end
};

TEST(GridRefreshWorkerThreads, EveryTickRebuildsOnTheWorkersOneThread)
{
    auto table = MakeThreeQuotes();
    ThreadFilter filter;
    GridRowView rows;
    GridColumn code = ShowColumn(Code);
    code.filter = &filter;
    rows.AddColumn(code);
    rows.SetDataTable(table);
    rows.SetViewAttached(true);
    GridRefreshWorker worker([] {});
    worker.SetRowView(&rows);
    int refreshes = 0;
    for (int tick = 0; tick < 25; ++tick)
    {
        rows.Invalidate(); // every tick finds work, as a busy table gives it
        if (!worker.StartRefresh())
            continue;
        ++refreshes;
        FinishRefresh(worker);
        if (tick == 12)
        {
            worker.Pause(); // a pause waits for the rebuild; the thread stays
            worker.Resume();
        }
    }
    EXPECT_EQ(refreshes, 25);
    ASSERT_EQ(filter.m_Threads.size(), 1u) << "one thread for every tick";
    EXPECT_EQ(filter.m_Threads.count(std::this_thread::get_id()), 0u);
    worker.SetRowView(nullptr);
}

// The stream writes a quote table while the grid's worker rebuilds it and the
// GUI thread commits, reads cells and summaries and changes sort, filters and
// columns. Run under the thread sanitizer (scripts/test.sh --sanitize thread).
TEST(GridRefreshWorkerRace, RebuildLoopRacesAWriterOnTheSameTable)
{
    TopicTablePtr topic = MakeQuoteTopic("board");
    auto second = MakeQuoteTable();
    PutQuote(*second, "SECOND", 1);

    std::atomic<bool> stop{false};
    std::thread writer(
        [table = std::shared_ptr<DataTable>(topic, &topic->Table), &stop]
        {
            std::mt19937 random(7);
            for (int i = 0; !stop; ++i)
            {
                std::string code = "C";
                code += std::to_string(random() % 300);
                PutQuote(*table, code, static_cast<float>(random() % 10000),
                         static_cast<short>(static_cast<int>(random() % 41) - 20),
                         static_cast<double>(random() % 100000), static_cast<int>(random() % 50));
                DataTable::ScopedLock lock(*table);
                if (DataRow* row = table->FindRow(code))
                {
                    row->ClearHighlights();
                    row->SetHighlight(Last);
                    row->SetTextColour(Change, i % 2 ? 0x0000FF : 0x00FF00);
                }
            }
        });

    StockFilter filter;
    filter.SetFilterValue("");
    GridRowView rows(2000);
    rows.AddColumn(ShowColumn(-1));
    GridColumn code = ShowColumn(Code);
    code.filter = &filter;
    rows.AddColumn(code);
    rows.AddColumn(ShowColumn(Last, "Last", 0));
    GridColumn change = ShowColumn(Change);
    change.includeEmptyInSort = true;
    change.summaryType = SummaryType::Minimum;
    rows.AddColumn(change);
    GridColumn volume = ShowColumn(Volume, "Volume", 0);
    volume.summaryType = SummaryType::Sum;
    rows.AddColumn(volume);
    GridColumn freq = ShowColumn(Freq);
    freq.summaryType = SummaryType::Average;
    rows.AddColumn(freq);
    rows.SetDataTable(topic);
    rows.SetViewAttached(true);
    const std::weak_ptr<TopicTable> watch = topic;
    topic.reset(); // from here on only the view and the writer hold it

    std::atomic<int> published{0};
    GridRefreshWorker worker([&published] { ++published; });
    worker.SetRowView(&rows);

    const char* filters[] = {"", "1", "c2", ""};
    int commits = 0;
    for (int tick = 0; tick < 400; ++tick)
    {
        // Everything below runs while the worker rebuilds, as the GUI thread's
        // repaints and the user's clicks do.
        worker.StartRefresh();

        // A repaint (one screen of rows) and the summary bar.
        const int shown = static_cast<int>(rows.GetShownRows().size());
        const std::set<int> distinct(rows.GetShownRows().begin(), rows.GetShownRows().end());
        EXPECT_EQ(static_cast<int>(distinct.size()), shown) << "a data row shown twice";
        for (int r = 0; r < std::min(shown, 30); ++r)
        {
            for (int c = 0; c < rows.GetColumnCount(); ++c)
            {
                rows.GetCellText(r, c);
                rows.GetCellStyle(r, c);
            }
        }
        for (int c = 0; c < rows.GetColumnCount(); ++c)
            rows.GetSummaryValue(c);

        // The user sorts and types a filter; the panel hides a column, reloads, pauses.
        rows.SetSortColumn(1 + tick % 5, tick % 3 != 0);
        if (tick % 7 == 0)
            filter.SetFilterValue(filters[(tick / 7) % 4]);
        if (tick % 50 == 25)
            rows.SetColumnVisible(4, !rows.IsColumnVisible(4));
        if (tick % 60 == 30)
            rows.Invalidate();
        if (tick % 100 == 99)
        {
            worker.Pause();
            worker.Resume();
        }
        if (tick == 300)
        {
            worker.Pause();
            rows.SetDataTable(second); // the writer keeps writing the first one
            worker.Resume();
        }
        if (FinishRefresh(worker))
            ++commits;
    }
    EXPECT_GT(commits, 0);
    EXPECT_FALSE(watch.expired()) << "the writer still holds the topic";
    stop = true;
    writer.join();
    EXPECT_TRUE(watch.expired()) << "the view let the first table go";

    // Settled: the last table is shown exactly.
    filter.SetFilterValue("");
    rows.SetSortColumn(1, true);
    worker.StartRefresh();
    FinishRefresh(worker);
    ASSERT_EQ(rows.GetShownRows().size(), 1u);
    EXPECT_EQ(rows.GetCellText(0, 1), "SECOND");
}
