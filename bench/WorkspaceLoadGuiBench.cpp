// The GUI thread's cost of opening a saved workspace of 40 windows: reading
// the layout file, building and theming each panel, docking it in the model
// and the one realise at the end, with the repaint, over all the turns of
// the event loop the page fills in. The pauses the reader makes after some
// account windows are left out (the host's pause ends at once, from the loop). Runs in
// tickora_workspace_gui_bench, on a display.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
#include "ui/CallbackTimer.h"
#include "ui/CustomPanel.h"
#include "workspace/IFMWorkspacePanel.h"
#include "workspace/PanelFactories.h"
#include "workspace/WorkspacePageHost.h"
#include "workspace/WorkspaceView.h"
#include "workspace/core/WsPlacement.h"

namespace
{
using LoadClock = std::chrono::steady_clock;

class NoAccounts : public WsAccountList
{
public:
    size_t GetAccountCount() const override { return 1; }
    std::string GetFirstAccountId() const override { return "ACC1"; }
    bool HasAccount(const std::string& id) const override { return id == "ACC1"; }
};

class BenchPanel : public CustomPanel
{
public:
    BenchPanel(wxWindow* parent, int type) : CustomPanel(parent, wxID_ANY)
    {
        WindowType = type;
        SetBackgroundColour(wxColour(30 + 5 * type, 90, 140));
    }
    wxString GetParam() const override { return m_Param; }
    bool SetParam(const wxString& param) override
    {
        m_Param = param;
        return true;
    }

private:
    wxString m_Param;
};

class BenchHost : public WorkspacePageHost
{
public:
    BenchHost()
    {
        for (const PanelKindInfo& info : GetPanelKinds())
        {
            const int type = info.windowType;
            m_Factories.Register(info.kind,
                                 [type](PanelContext& context) -> CustomPanel*
                                 { return new BenchPanel(context.parent, type); });
        }
    }
    std::string GetSkin() const override { return "Material"; }
    bool GetFloatOrderRelatedMenu() const override { return false; }
    const PanelFactories& GetPanelFactories() const override { return m_Factories; }
    Subscriptions* GetSubscriptions() override { return nullptr; }
    const WsAccountList& GetAccounts() const override { return m_Accounts; }
    SideRotation& GetSideRotation() override { return m_Rotation; }
    void PauseBetweenAccountWindows(std::function<void()> then) override
    {
        m_Then = std::move(then);
        m_Pause.StartOnce(1);
    }

private:
    PanelFactories m_Factories;
    NoAccounts m_Accounts;
    std::function<void()> m_Then;
    CallbackTimer m_Pause{[this]
                          {
                              std::exchange(m_Then, nullptr)();
                          }};
    SideRotation m_Rotation;
};

// Texts are built by appending: g++ 12 at -O3 warns falsely on a literal
// added to a std::string.
std::string Panel(int index, const std::string& windows)
{
    std::string text = R"({"Name":"","Top":0,"Left":0,"Bottom":199,"Right":299,"Docked":true,"Index":)";
    text += std::to_string(index);
    text += R"(,"ALI":1,"Windows":[)";
    text += windows;
    text += "]}";
    return text;
}

std::string Window(int type, const std::string& param)
{
    std::string text = R"({"WindowType":)";
    text += std::to_string(type);
    text += R"(,"Param":")";
    text += param;
    text += R"("})";
    return text;
}

// A top row of four columns of three panels (two tabs each: 24 windows), a
// left band of four single windows, and two floating windows of six tabs.
std::string FortyWindowLayout()
{
    const int types[] = {1,  3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 22,
                         23, 25, 27, 29, 31, 33, 18, 19, 20, 35, 37, 43};
    int next = 0;
    auto window = [&types, &next]
    {
        const int type = types[next % 24];
        std::string name = "P";
        name += std::to_string(next++);
        // An account window names an account the user has: another's is left out, and said.
        const bool account = type == 18 || type == 19 || type == 20 || type == 35 || type == 37 || type == 43;
        return Window(type, account ? std::string("ACC1") : name);
    };
    // `count` texts from `make`, separated by commas.
    auto list = [](int count, const auto& make)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
        {
            if (i > 0)
                text += ',';
            text += make(i);
        }
        return text;
    };
    std::string row = R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":599,"Right":1399,"Docked":true,)"
                      R"("Orientation":1,"ALI":1,"Children":[)";
    row += list(4,
                [&](int c)
                {
                    std::string column =
                        R"({"Name":"","Top":0,"Left":0,"Bottom":599,"Right":349,"Docked":true,"Index":)";
                    column += std::to_string(c);
                    column += R"(,"ALI":2,"Orientation":0,"Children":[)";
                    column += list(3,
                                   [&](int p)
                                   {
                                       std::string two = window();
                                       two += ',';
                                       two += window();
                                       return Panel(p, two);
                                   });
                    column += "]}";
                    return column;
                });
    row += "]}";
    std::string left =
        R"({"WindowType":0,"Name":"","Top":600,"Left":0,"Bottom":899,"Right":1399,"Docked":true,)"
        R"("Orientation":3,"ALI":2,"Children":[)";
    left += list(4, [&](int p) { return Panel(p, window()); });
    left += "]}";
    std::string text = row;
    text += "\n\n";
    text += left;
    text += "\n\n";
    for (int f = 0; f < 2; ++f)
    {
        text += R"({"WindowType":100,"ScreenX":)";
        text += std::to_string(200 + 300 * f);
        text += R"(,"ScreenY":150,"Width":500,"Height":300,"Children":[)";
        text += Panel(0, list(6, [&](int) { return window(); }));
        text += "]}\n\n";
    }
    return text;
}

void BM_WorkspaceLoadFortyWindows(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tickora-bench-40.kxw";
    std::ofstream(file, std::ios::binary) << FortyWindowLayout();
    BenchHost host;
    size_t windows = 0;
    EventLoopGaps gaps;
    std::vector<double> longest;
    for (auto _ : state)
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1400, 900));
        auto* page = new IFMWorkspacePanel(frame, host);
        page->InitInterface();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        Pump();
        const auto start = LoadClock::now();
        // Asked from the loop, as the menu's Open asks it; the page fills in
        // turns of the loop, and all of them are timed.
        gaps.Reset();
        RunInLoop([&] { page->LoadWorkspace(wxString(file.string())); });
        RunLoopUntil([&] { return !page->IsLoading(); });
        frame->Update();
        state.SetIterationTime(std::chrono::duration<double>(LoadClock::now() - start).count());
        const long polls = gaps.Polls();
        RunLoopUntil([&] { return gaps.Polls() > polls; });
        longest.push_back(gaps.Longest());
        windows = page->GetView() ? page->GetView()->GetModel().GetPanels().size() : 0;
        frame->Destroy();
        Pump();
    }
    state.counters["windows"] = static_cast<double>(windows);
    // The longest the loop looked at no event while the page filled: what a click waits at worst.
    state.counters["longest_gap_ms_median"] = Median(longest) * 1000.0;
    state.counters["longest_gap_ms_max"] =
        longest.empty() ? 0.0 : *std::max_element(longest.begin(), longest.end()) * 1000.0;
    std::filesystem::remove(file);
}
BENCHMARK(BM_WorkspaceLoadFortyWindows)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace
