// The grid panel base on a real display: rows reach the grid on the panel's
// one timer and one worker, its holds and requests end with it.
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/grid.h>

#include "engine/TIKOProClass.h"
#include "engine/subscriptions/Subscriptions.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CustomGridTableDT.h"
#include "ui/GridPanel.h"
#include "ui/core/CustomGridFilter.h"
#include "ui/core/StepSequence.h"

namespace
{
using namespace QuoteColumn;

/// Records the threads the rebuilds run on.
class ThreadFilter : public CustomGridFilter
{
public:
    bool Match(const GridRowView&, int, int) override
    {
        // Match runs on the panel's worker while the test asks for the count on its own thread, so
        // both take the mutex before they touch the set.
        const std::lock_guard lock(m_Mutex);
        // A set keeps one entry per distinct thread, so its size counts threads and not rebuilds.
        m_Threads.insert(std::this_thread::get_id());
        return true;
    }
    std::size_t Threads() const
    {
        const std::lock_guard lock(m_Mutex);
        return m_Threads.size();
    }

private:
    // Mutable, because the const Threads() has to lock it too.
    mutable std::mutex m_Mutex;
    std::set<std::thread::id> m_Threads;
};

/// A panel as the market panels will be: its columns, its topic, its request.
class QuotePanel : public GridPanel
{
public:
    QuotePanel(wxWindow* parent, Subscriptions& subscriptions, ThreadFilter& filter,
               const std::shared_ptr<DataTable>& quotes)
        : GridPanel(parent, std::locale::classic(), 20)
    {
        GetRows().AddColumn(ShowColumn(Code, "Code"));
        GridColumn last = ShowColumn(Last, "Last", 0);
        // The column keeps a pointer to the fixture's filter, so the filter must outlive the
        // panel.
        last.filter = &filter;
        GetRows().AddColumn(last);
        GetRows().SetDataTable(quotes);
        m_Book =
            Hold(ScopedSubscription::Topic(subscriptions, StreamTopicId::TradeBook, "TB.BBCA.RG")).GetTable();
        // The refresh starts last, once the columns, the table and the hold are in place for the
        // first tick.
        StartRefresh();
    }

    void OnRowsShown() override { ++m_Shown; }

    /// The held topic, as a panel that shows it would bind it.
    TopicTablePtr m_Book;
    int m_Shown = 0;
};

class GridPanelTest : public ::testing::Test
{
protected:
    GridPanelTest()
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Grid panel", wxDefaultPosition, wxSize(400, 260));
        m_Panel = new QuotePanel(m_Frame, m_Engine.GetSubscriptions(), m_Filter, m_Quotes);
        m_Frame->Show();
        PumpEvents();
    }
    // Destroy on a frame leaves the deletion to the event loop. Pumping here lets it happen while
    // the engine, the filter and the quotes the panel uses still exist.
    ~GridPanelTest() override
    {
        if (m_Frame)
            m_Frame->Destroy();
        PumpEvents();
    }

    TIKOProClass m_Engine;
    ThreadFilter m_Filter;
    std::shared_ptr<DataTable> m_Quotes = MakeQuoteTable();
    wxFrame* m_Frame = nullptr;
    QuotePanel* m_Panel = nullptr;
};
} // namespace

TEST_F(GridPanelTest, RowsReachTheGridOnTheTimerFromOneWorkerThread)
{
    wxGrid& grid = m_Panel->GetGrid();
    EXPECT_EQ(grid.GetNumberCols(), 2) << "the declared columns show at the start";
    PutQuote(*m_Quotes, "BBCA", 9875);
    PutQuote(*m_Quotes, "TLKM", 3950);
    ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() == 2; }));
    EXPECT_EQ(grid.GetCellValue(0, 0), "BBCA");
    EXPECT_EQ(grid.GetCellValue(1, 1), "3950") << "the classic locale the panel was given";

    // Waiting for each row before adding the next forces separate rebuilds: with two rows there
    // already, more = 0 waits for 3 rows and more = 4 for 7.
    for (int more = 0; more < 5; ++more)
    {
        PutQuote(*m_Quotes, std::string("C").append(std::to_string(more)), 100);
        ASSERT_TRUE(PumpUntil([&] { return grid.GetNumberRows() == 3 + more; }));
    }
    // One showing for the first two rows and one for each of the five added rows make at least
    // six.
    EXPECT_GE(m_Panel->m_Shown, 6);
    EXPECT_EQ(m_Filter.Threads(), 1u) << "every tick's rebuild on the panel's one thread";
}

TEST_F(GridPanelTest, TheTimerPollsThePanelsRequestsAndTheHoldsEndWithThePanel)
{
    RequestPoller<StepSequence>& request = m_Panel->AddRequest<StepSequence>();
    std::atomic<bool> ran{false};
    request.Prepare().SetSteps({{"load", [&](const std::atomic<bool>&)
                                 {
                                     ran = true;
                                 }}});
    int replies = 0;
    // Adding the status checks two things at once: one reply with status 1 leaves 1, a second such
    // reply would make it 2.
    request.Start([&](int status, const std::string&) { replies += status; });
    ASSERT_TRUE(PumpUntil([&] { return replies > 0; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(replies, 1);

    EXPECT_EQ(m_Engine.GetSubscriptions().Registry().size(), 1u);
    // A weak pointer watches the topic without keeping it alive, which a shared one held by the
    // test would do.
    const std::weak_ptr<TopicTable> topic = m_Panel->m_Book;
    m_Panel->m_Book.reset();
    m_Frame->Destroy();
    // Null tells the fixture's destructor that the frame is gone already, so it is not destroyed
    // twice.
    m_Frame = nullptr;
    PumpEvents();
    EXPECT_TRUE(m_Engine.GetSubscriptions().Registry().empty()) << "the panel's hold went with it";
    EXPECT_TRUE(topic.expired()) << "and nothing else kept the topic";
}
