/*
 * Adds the stock summary and price history factories to the table, keyed by panel kind. Both
 * lambdas keep a reference to `host` and go through it to the engine each time they are called, so
 * `host` has to outlive the table's use.
 */
#include "app/MainWorkspacesHistory.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/market/PriceHistory2.h"
#include "panels/market/StockSummaryFull.h"
#include "workspace/PanelFactories.h"

void RegisterHistoryPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::StockSummary,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // Takes the session as well as the servers; the price history below is
                           // built without it.
                           return new StockSummaryFull(context.parent, engine.GetServers(),
                                                       engine.GetSession(), engine.GetReference(),
                                                       engine.GetAccounts(),
                                                       engine.GetDisplay().GetNumberLocale());
                       });
    factories.Register(PanelKind::PriceHistory,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The number locale is looked up at creation, so a panel opened later
                           // gets whatever the engine's display then returns.
                           return new PriceHistory2(context.parent, engine.GetServers(),
                                                    engine.GetReference(), engine.GetAccounts(),
                                                    engine.GetDisplay().GetNumberLocale());
                       });
}
