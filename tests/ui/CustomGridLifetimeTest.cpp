// A grid destroyed in the middle of its refreshing while a writer thread
// commits rows, by an owner that neither stops nor pauses anything first:
// the grid's own destructor must leave no rebuild running and no event to
// deliver. Meant for the address and thread sanitizer builds as much as for
// the plain one.
#include <atomic>
#include <locale>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WaitFor.h"
#include "tests/ui/core/GridTestTables.h"
#include "ui/CallbackTimer.h"
#include "ui/CustomGrid.h"
#include "ui/CustomGridTableDT.h"

namespace
{
using namespace QuoteColumn;

/// Counts finished rebuilds and can hold one until the grid cancels it.
class WatchedRows : public GridRowView
{
public:
    using GridRowView::GridRowView;
    std::atomic<int> m_Changed{0};
    std::atomic<bool> m_Hold{false};
    std::atomic<bool> m_Held{false};

protected:
    bool DoRebuild() override
    {
        while (m_Hold && !IsCancelled())
        {
            m_Held = true;
            std::this_thread::yield();
        }
        const bool changed = GridRowView::DoRebuild();
        if (changed)
            ++m_Changed;
        return changed;
    }
};

/// Writes quotes into the table like the stream does, until stopped.
class Writer
{
public:
    explicit Writer(DataTable& table)
        : m_Thread(
              [this, &table]
              {
                  std::mt19937 random(7);
                  while (!m_Stop)
                  {
                      const std::string code = std::string("K").append(std::to_string(random() % 300));
                      PutQuote(table, code, static_cast<float>(100 + random() % 9000));
                      ++m_Writes;
                      std::this_thread::sleep_for(std::chrono::microseconds(200));
                  }
              })
    {
    }
    ~Writer()
    {
        m_Stop = true;
        m_Thread.join();
    }
    std::atomic<int> m_Writes{0};

private:
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

enum class Moment
{
    RebuildRunning, ///< a rebuild is inside the table when the grid goes
    ResultQueued,   ///< a finished rebuild's event waits in the queue
    AnyTime         ///< wherever the timer and the writer happen to be
};
} // namespace

TEST(CustomGridLifetime, DestroyedWhileRefreshingAndWrittenLeavesNothingBehind)
{
    auto data = MakeQuoteTable();
    Writer writer(*data);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Grid lifetime", wxDefaultPosition, wxSize(400, 300));
    frame->Show();

    for (int round = 0; round < 9; ++round)
    {
        const auto moment = static_cast<Moment>(round % 3);
        SCOPED_TRACE(round);
        auto* grid = new CustomGrid(frame, wxID_ANY);
        auto rows = std::make_unique<WatchedRows>(2000);
        WatchedRows& watched = *rows;
        auto* table = new CustomGridTableDT(std::locale::classic(), std::move(rows));
        watched.AddColumn(ShowColumn(Code, "Code"));
        watched.AddColumn(ShowColumn(Last, "Last"));
        watched.SetDataTable(data);
        grid->SetTable(table, true);
        grid->SetSize(frame->GetClientSize());

        // The panel's refresh timer, fast.
        CallbackTimer timer([grid] { grid->StartRefresh(); });
        timer.Start(2);
        ASSERT_TRUE(PumpUntil([&] { return watched.m_Changed.load() >= 3; }));
        // The grid's own relayout timer is running too.
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = -120;
        grid->GetGridWindow()->GetEventHandler()->ProcessEvent(wheel);

        timer.Stop();
        switch (moment)
        {
        case Moment::RebuildRunning:
            ASSERT_TRUE(PumpUntil([&] { return !grid->IsRefreshBusy(); }));
            watched.m_Hold = true;
            ASSERT_TRUE(grid->StartRefresh());
            ASSERT_TRUE(WaitFor([&] { return watched.m_Held.load(); }));
            break;
        case Moment::ResultQueued:
        {
            ASSERT_TRUE(PumpUntil([&] { return !grid->IsRefreshBusy(); }));
            const int writes = writer.m_Writes;
            ASSERT_TRUE(WaitFor([&] { return writer.m_Writes > writes; }));
            const int changed = watched.m_Changed;
            ASSERT_TRUE(grid->StartRefresh());
            ASSERT_TRUE(WaitFor([&] { return watched.m_Changed > changed && wxTheApp->HasPendingEvents(); }));
            break;
        }
        case Moment::AnyTime:
            break;
        }
        grid->Destroy();
        // Whatever was queued for the grid went with it.
        PumpEvents(3);
    }
    frame->Destroy();
    PumpEvents();
}
