// Stocks > "C&harts", "Charts (TradingView)", "New &Technical Charts (Beta)",
// "Qui&ck Chart" and "Quick Chart (TradingView)": the chart host's pages in
// windows of their own and in docked panels.
#include "app/MainForm.h"
#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/session/Session.h"
#include "panels/market/ChartFrame.h"
#include "panels/market/ChartFrame2.h"
#include "panels/market/ChartFrame3.h"
#include "panels/market/ChartSite.h"
#include "panels/market/QuickChart.h"
#include "panels/market/QuickChartTV.h"
#include "settings/AppConfig.h"
#include "ui/core/Utf8.h"
#include "workspace/PanelFactories.h"

void MainForm::RegisterCharts()
{
    // Read when a chart opens: the settings and the session may change between two.
    const auto site = [this]
    {
        const AppConfig::Values settings = m_Host.GetConfig().Get();
        const Session* session = &m_Host.GetEngine().GetSession();
        return ChartSite{ChartPages::ChartHost(Utf8(settings.m_ChartServer)), Utf8(settings.m_CaBundle),
                         [session]
                         {
                             return session->GetSessionId();
                         }};
    };
    // Top-level windows without a parent: the main window closes them as it goes.
    SetChartWindowFactory("ChartFrame",
                          [site](wxWindow& /*parent*/) -> wxFrame* { return new ChartFrame(site()); });
    SetChartWindowFactory("ChartFrame2",
                          [site](wxWindow& /*parent*/) -> wxFrame* { return new ChartFrame2(site()); });
    SetChartWindowFactory("ChartFrame3",
                          [site](wxWindow& /*parent*/) -> wxFrame* { return new ChartFrame3(site()); });
    PanelFactories& factories = m_Workspaces.GetPanelFactories();
    factories.Register(PanelKind::QuickChart,
                       [site](PanelContext& context) -> CustomPanel*
                       { return new QuickChart(context.parent, site()); });
    factories.Register(PanelKind::QuickChartTV,
                       [site](PanelContext& context) -> CustomPanel*
                       { return new QuickChartTV(context.parent, site()); });
}
