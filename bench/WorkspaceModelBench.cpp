// The docking model's edits on a page of 100 tabbed panels: a drop that
// splits a panel's place, the close of a tab, and the page layout. What the
// GUI thread spends in the model on each drag end, close or resize before the
// windows follow.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "workspace/core/WsDocking.h"
#include "workspace/core/WsLayout.h"
#include "workspace/core/WsPage.h"

namespace workspace_model_bench
{
constexpr int Columns = 10;
constexpr int PanelsPerColumn = 10;

// A row of ten columns of ten one-tab panels; handles are the panels' numbers.
std::vector<char> g_Windows(Columns* PanelsPerColumn);

void BuildPage(WsPage& page)
{
    auto row = page.NewContainer(WsOrientation::Top, WsAlignment::Row);
    for (int c = 0; c < Columns; ++c)
    {
        auto column = page.NewContainer(WsOrientation::None, WsAlignment::Column);
        for (int p = 0; p < PanelsPerColumn; ++p)
        {
            const int n = c * PanelsPerColumn + p;
            std::string caption("Panel ");
            caption.append(std::to_string(n));
            page.Dock(page.NewPanelWithTab(caption, PanelHandle{&g_Windows[static_cast<size_t>(n)]}),
                      column.get());
        }
        page.Dock(std::move(column), row.get());
    }
    page.AddTopContainer(std::move(row));
}

WsComponent* PanelOf(const WsPage& page, int n)
{
    WsComponent* tab = page.FindTab(PanelHandle{&g_Windows[static_cast<size_t>(n)]});
    return tab ? tab->GetParent() : nullptr;
}

void BM_WorkspaceDropWithSplit(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<WsPage>();
        BuildPage(*page);
        WsDragEnd drag;
        drag.dragged = PanelOf(*page, 5);
        drag.target = PanelOf(*page, 97);
        drag.zone = WsDropZone::Right; // in a column: a new row at the target's place
        state.ResumeTiming();
        benchmark::DoNotOptimize(WsDocking::OnDragEnd(*page, drag));
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkspaceDropWithSplit)->Unit(benchmark::kMicrosecond);

void BM_WorkspaceCloseTab(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto page = std::make_unique<WsPage>();
        BuildPage(*page);
        WsComponent* panel = PanelOf(*page, 55);
        state.ResumeTiming();
        benchmark::DoNotOptimize(page->CloseActiveTab(panel));
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WorkspaceCloseTab)->Unit(benchmark::kMicrosecond);

void BM_WorkspaceLayout(benchmark::State& state)
{
    WsPage page;
    BuildPage(page);
    int width = 1600;
    for (auto _ : state)
    {
        // A resize: the width changes each time.
        width = width == 1600 ? 1599 : 1600;
        benchmark::DoNotOptimize(LayoutPage(page, WsRect{0, 0, width, 1000}, WsLayoutMeasures{4, 27}));
    }
}
BENCHMARK(BM_WorkspaceLayout)->Unit(benchmark::kMicrosecond);
} // namespace workspace_model_bench
