#include "app/MainWorkspacesTrade.h"

#include <utility>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/market/MarketData.h"
#include "panels/market/RunningTrade.h"
#include "workspace/PanelFactories.h"

void RegisterTradePanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::RunningTrade,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new RunningTrade(
                               context.parent, engine.GetSubscriptions(),
                               engine.GetMarket().GetRunningTradeTable(), host.IsSyariahUser(),
                               engine.GetDisplay().GetNumberLocale(), std::move(context.feed));
                       });
}
