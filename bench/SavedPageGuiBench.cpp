// A saved page of one account's windows (portfolio, order list, trade list)
// beside a row of market windows, opened in the whole program as the login
// opens its start pages, against tickora-sim on the loopback: the longest
// stretch in which the GUI thread's event loop looks at no event, from the
// opening to the page whole (every window built, the pauses after the
// account windows waited, the page laid out) and drawn once on the screen,
// which is what a click or a key waits at worst; the same over the quarter
// second after that first paint, where the work a window leaves for later
// turns of the loop runs; and the time to the page whole. The account's PIN is
// verified before, so that no prompt splits the stretch: right after a
// customer's PIN the page goes on the same way, so the figure bounds the
// wait after the PIN from above.
//
// Run on a display of its own, in a Release build:
//   xvfb-run -a -s "-screen 0 1600x1000x24"
//     build/<dir>/bench/tickora_order_commands_gui_bench --benchmark_filter=SavedAccountPage
// and give /proc/loadavg beside the figures.
#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <wx/aui/auibook.h>

#include "app/MainForm.h"
#include "bench/GuiBench.h"
#include "engine/TIKOProClass.h"
#include "engine/stream/StreamConnection.h"
#include "tests/app/AccountWindowsLayout.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/WorkspaceView.h"

namespace
{
constexpr const char* kAccount = "0011D0001";
constexpr const char* kPin = "246810";

/// A row of market windows under the account's row: a quote board, the
/// running trade, a book and a stock summary.
std::string MarketRow()
{
    std::string row =
        R"({"WindowType":0,"Name":"","Top":600,"Left":0,"Bottom":899,"Right":1199,"Docked":true,)"
        R"("Orientation":1,"ALI":1,"Children":[)";
    const struct
    {
        int type;
        const char* param;
    } windows[] = {{5, ""}, {1, ""}, {3, "BBRI"}, {10, ""}};
    for (size_t i = 0; i < std::size(windows); ++i)
    {
        row.append(i == 0 ? "" : ",")
            .append(R"({"Name":"","Top":600,"Left":)")
            .append(std::to_string(300 * i))
            .append(R"(,"Bottom":899,"Right":)")
            .append(std::to_string(300 * i + 299))
            .append(R"(,"Docked":true,"Index":)")
            .append(std::to_string(i))
            .append(R"(,"ALI":0,"Windows":[{"WindowType":)")
            .append(std::to_string(windows[i].type))
            .append(R"(,"Param":")")
            .append(windows[i].param)
            .append(R"("}]})");
    }
    return row.append("]}\n\n");
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

/// The first time the page is drawn on the screen once it is whole (its
/// widget's drawing, children included, over), with the event loop's polls
/// at that moment.
class WholePageDrawn
{
public:
    WholePageDrawn(wxWindow& page, const MainForm& form, const EventLoopGaps& gaps)
        : m_Widget(page.GetHandle()), m_Form(form), m_Gaps(gaps)
    {
        m_Handler = g_signal_connect_after(m_Widget, "draw", G_CALLBACK(&WholePageDrawn::OnDraw), this);
    }
    ~WholePageDrawn() { g_signal_handler_disconnect(m_Widget, m_Handler); }
    WholePageDrawn(const WholePageDrawn&) = delete;
    WholePageDrawn& operator=(const WholePageDrawn&) = delete;

    bool Drawn() const { return m_Drawn; }
    /// The polls of the loop when the drawing ended.
    long PollsThen() const { return m_Polls; }

private:
    static gboolean OnDraw(GtkWidget*, cairo_t*, gpointer self)
    {
        auto& watch = *static_cast<WholePageDrawn*>(self);
        if (!watch.m_Drawn && !watch.m_Form.IsOpeningPages())
        {
            watch.m_Drawn = true;
            watch.m_Polls = watch.m_Gaps.Polls();
        }
        return FALSE;
    }

    GtkWidget* m_Widget;
    const MainForm& m_Form;
    const EventLoopGaps& m_Gaps;
    gulong m_Handler = 0;
    bool m_Drawn = false;
    long m_Polls = 0;
};

void BM_SavedAccountPageLongestGap(benchmark::State& state)
{
    TempWorkDir dir;
    SimProcess sim;
    PlainMainFormHost host;
    TIKOProClass& engine = host.m_Engine;
    PrepareMainFormTest(engine, sim, dir.Path());
    if (!LogInWithAccountsOnSim(engine, sim, "demo01", "Tickora#01") || engine.StorePin(kAccount, kPin) != 1)
    {
        state.SkipWithError("no login on the simulator");
        return;
    }
    engine.SetCurrentAccount(kAccount);
    engine.GetStream().SetServer("127.0.0.1", std::to_string(sim.StreamPort()));
    if (!engine.StartThread())
    {
        state.SkipWithError("no engine thread");
        return;
    }
    RunLoopUntil([&] { return StockListHolds(engine, "BBRI"); });
    std::ofstream(dir.Path() / "accounts.kxw", std::ios::binary)
        << AccountWindowsLayout(kAccount) + MarketRow();
    host.m_Config.Update([](AppConfig::Values& values) { values.m_DefaultWorkspace = "accounts.kxw;"; });
    auto* form = new MainForm(host, nullptr, wxID_ANY, wxPoint(0, 0), wxSize(1500, 950));
    form->SetHeartbeatTimerRunning(false);
    form->Show();
    RunLoopUntil([&] { return form->IsShownOnScreen(); });

    EventLoopGaps gaps;
    std::vector<double> longest;
    std::vector<double> longestAfter;
    std::vector<double> whole;
    size_t windows = 0;
    for (auto _ : state)
    {
        gaps.Reset();
        const auto start = std::chrono::steady_clock::now();
        // Asked from the loop, as the login asks for its start pages.
        RunInLoop([&] { form->OpenDefaultWorkspaces(); });
        IFMWorkspacePanel* opened = form->GetCurrentWorkspacePage();
        if (opened == nullptr)
        {
            state.SkipWithError("no page opened");
            break;
        }
        double took = 0.0;
        {
            WholePageDrawn drawn(*opened, *form, gaps);
            RunLoopUntil([&] { return !form->IsOpeningPages(); });
            took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // On until the gap in which the whole page was first drawn has ended.
            RunLoopUntil([&] { return drawn.Drawn() && gaps.Polls() > drawn.PollsThen(); });
        }
        longest.push_back(gaps.Longest());
        whole.push_back(took);
        state.SetIterationTime(gaps.Longest());
        const auto drawnAt = std::chrono::steady_clock::now();
        RunLoopUntil(
            [&] { return std::chrono::steady_clock::now() - drawnAt >= std::chrono::milliseconds(250); });
        longestAfter.push_back(gaps.Longest());
        windows = opened->GetView()->GetModel().GetPanels().size();
        auto* notebook = static_cast<wxAuiNotebook*>(opened->GetParent());
        notebook->DeletePage(static_cast<size_t>(notebook->GetPageIndex(opened)));
        Pump();
    }
    state.counters["windows"] = static_cast<double>(windows);
    state.counters["longest_gap_ms_median"] = Median(longest) * 1000.0;
    state.counters["longest_gap_ms_max"] = Max(longest) * 1000.0;
    state.counters["longest_gap_250ms_on_ms_median"] = Median(longestAfter) * 1000.0;
    state.counters["longest_gap_250ms_on_ms_max"] = Max(longestAfter) * 1000.0;
    state.counters["page_whole_ms_median"] = Median(whole) * 1000.0;
    state.counters["page_whole_ms_max"] = Max(whole) * 1000.0;
    form->Destroy();
    Pump();
}
BENCHMARK(BM_SavedAccountPageLongestGap)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
} // namespace
