// The GUI thread's cost of opening a saved workspace of 40 windows: reading
// the layout file, building and theming each panel, docking it in the model
// and the one realise at the end, with the repaint. The pauses the reader
// makes after some account windows are left out (the host's pause does
// nothing here). Runs in tickora_workspace_gui_bench, on a display.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "bench/GuiBench.h"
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
    void PauseBetweenAccountWindows() override {}

private:
    PanelFactories m_Factories;
    NoAccounts m_Accounts;
    SideRotation m_Rotation;
};

std::string Panel(int index, const std::string& windows)
{
    return R"({"Name":"","Top":0,"Left":0,"Bottom":199,"Right":299,"Docked":true,"Index":)" +
           std::to_string(index) + R"(,"ALI":1,"Windows":[)" + windows + "]}";
}

std::string Window(int type, const std::string& param)
{
    return R"({"WindowType":)" + std::to_string(type) + R"(,"Param":")" + param + R"("})";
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
        return Window(type, "P" + std::to_string(next++));
    };
    std::string row = R"({"WindowType":0,"Name":"","Top":0,"Left":0,"Bottom":599,"Right":1399,"Docked":true,)"
                      R"("Orientation":1,"ALI":1,"Children":[)";
    for (int c = 0; c < 4; ++c)
    {
        row += (c ? "," : "") +
               std::string(R"({"Name":"","Top":0,"Left":0,"Bottom":599,"Right":349,"Docked":true,)") +
               R"("Index":)" + std::to_string(c) + R"(,"ALI":2,"Orientation":0,"Children":[)";
        for (int p = 0; p < 3; ++p)
            row += (p ? "," : "") + Panel(p, window() + "," + window());
        row += "]}";
    }
    row += "]}";
    std::string left =
        R"({"WindowType":0,"Name":"","Top":600,"Left":0,"Bottom":899,"Right":1399,"Docked":true,)"
        R"("Orientation":3,"ALI":2,"Children":[)";
    for (int p = 0; p < 4; ++p)
        left += (p ? "," : "") + Panel(p, window());
    left += "]}";
    std::string text = row + "\n\n" + left + "\n\n";
    for (int f = 0; f < 2; ++f)
    {
        std::string tabs;
        for (int t = 0; t < 6; ++t)
            tabs += (t ? "," : "") + window();
        text += R"({"WindowType":100,"ScreenX":)" + std::to_string(200 + 300 * f) +
                R"(,"ScreenY":150,"Width":500,"Height":300,"Children":[)" + Panel(0, tabs) + "]}\n\n";
    }
    return text;
}

void BM_WorkspaceLoadFortyWindows(benchmark::State& state)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tickora-bench-40.kxw";
    std::ofstream(file, std::ios::binary) << FortyWindowLayout();
    BenchHost host;
    size_t windows = 0;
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
        page->LoadWorkspace(wxString(file.string()));
        frame->Update();
        state.SetIterationTime(std::chrono::duration<double>(LoadClock::now() - start).count());
        windows = page->GetView() ? page->GetView()->GetModel().GetPanels().size() : 0;
        frame->Destroy();
        Pump();
    }
    state.counters["windows"] = static_cast<double>(windows);
    std::filesystem::remove(file);
}
BENCHMARK(BM_WorkspaceLoadFortyWindows)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
} // namespace
