// The GUI thread's cost of showing a drop on a workspace page of 30 tabbed
// panels: the model's drop, the realise that moves the notebooks and panels
// into their new places (reparenting, never re-creating), the AUI layout and
// the repaint. Run on a display: xvfb-run -a tickora_workspace_gui_bench.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "workspace/WorkspaceView.h"

namespace
{
using Clock = std::chrono::steady_clock;

// Six columns of five one-tab panels in one row, each panel a plain window.
void BuildPage(WorkspaceView& view, wxWindow* page, std::vector<wxWindow*>& panels)
{
    WsPage& model = view.GetModel();
    auto row = model.NewContainer(WsOrientation::Top, WsAlignment::Row);
    for (int c = 0; c < 6; ++c)
    {
        auto column = model.NewContainer(WsOrientation::None, WsAlignment::Column);
        for (int p = 0; p < 5; ++p)
        {
            auto* panel = new wxPanel(page, wxID_ANY);
            panel->SetBackgroundColour(wxColour(40 * c, 50 * p, 120));
            panels.push_back(panel);
            std::string caption("Panel ");
            caption.append(std::to_string(panels.size()));
            model.Dock(model.NewPanelWithTab(caption, WorkspaceView::HandleOf(panel)), column.get());
        }
        model.Dock(std::move(column), row.get());
    }
    model.AddTopContainer(std::move(row));
}

void BM_WorkspaceRealiseAfterDrop(benchmark::State& state)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1400, 900));
    auto* page = new wxPanel(frame, wxID_ANY);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    auto view = std::make_unique<WorkspaceView>(page);
    std::vector<wxWindow*> panels;
    BuildPage(*view, page, panels);
    view->Realise();
    for (int i = 0; i < 10; ++i)
        Pump();

    double cpu = 0.0;
    size_t next = 0;
    for (auto _ : state)
    {
        // Each drop moves one panel below another one's place in another column.
        WsPage& model = view->GetModel();
        wxWindow* moved = panels[next % panels.size()];
        wxWindow* onto = panels[(next + 7) % panels.size()];
        ++next;
        WsDragEnd drag;
        drag.dragged = model.FindTab(WorkspaceView::HandleOf(moved))->GetParent();
        drag.target = model.FindTab(WorkspaceView::HandleOf(onto))->GetParent();
        drag.zone = WsDropZone::Below;
        const auto start = Clock::now();
        const double cpuStart = ThreadSeconds();
        view->Drop(drag);
        frame->Update(); // the repaint of what moved, now
        cpu += ThreadSeconds() - cpuStart;
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        Pump();
    }
    state.counters["panels"] = static_cast<double>(panels.size());
    state.counters["gui_cpu_ms_mean"] = cpu * 1000.0 / static_cast<double>(state.iterations());
    view.reset();
    frame->Destroy();
    Pump();
}
BENCHMARK(BM_WorkspaceRealiseAfterDrop)->UseManualTime()->Iterations(60)->Unit(benchmark::kMillisecond);
} // namespace
