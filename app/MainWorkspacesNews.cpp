/*
 * Registers the News factory, which joins the engine's news table with the servers, session and
 * research parts when a panel is created.
 */
#include "app/MainWorkspacesNews.h"

#include <utility>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/market/MarketData.h"
#include "panels/research/NewsPanel.h"
#include "workspace/PanelFactories.h"

void RegisterNewsPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::News,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The feed leaves the context by move and goes to the panel, so the
                           // code that called the factory must not use `context.feed` after this.
                           return new NewsPanel(context.parent, engine.GetMarket().GetNewsTable(),
                                                engine.GetServers(), engine.GetSession(),
                                                engine.GetResearch(), engine.GetDisplay().GetNumberLocale(),
                                                std::move(context.feed));
                       });
}
