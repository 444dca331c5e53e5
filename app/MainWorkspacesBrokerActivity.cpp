/*
 * Enters four broker research panels in the factory table, one entry per panel kind. Registering
 * builds no panel: an entry is a lambda that runs when its factory is called, and it asks the host
 * for the engine at that moment and picks out the parts its panel works on. The lambdas hold
 * `host` by reference, so it must outlive every call made through `factories`. Broker quotes also
 * take over the feed carried by the context, while the other three leave it alone.
 */
#include "app/MainWorkspacesBrokerActivity.h"

#include <utility>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "panels/research/AccDist.h"
#include "panels/research/BrokerActivities.h"
#include "panels/research/BrokerDetails.h"
#include "panels/research/BrokerQuote.h"
#include "workspace/PanelFactories.h"

void RegisterBrokerActivityPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::AccDist,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The cache passed here is the one inside the reference data passed
                           // before it, so the two belong together.
                           return new AccDist(context.parent, engine.GetReference(), engine.GetAccounts(),
                                              engine.GetServers(), engine.GetReference().GetCache(),
                                              engine.GetDisplay().GetNumberLocale());
                       });
    factories.Register(PanelKind::BrokerActivities,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new BrokerActivities(context.parent, engine.GetReference(),
                                                       engine.GetAccounts(), engine.GetServers(),
                                                       engine.GetSession(),
                                                       engine.GetDisplay().GetNumberLocale());
                       });
    factories.Register(PanelKind::BrokerDetails,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // Handed the engine's subscriptions as a whole and leaves
                           // `context.feed` where it is, unlike the broker quotes below.
                           return new BrokerDetails(context.parent, engine.GetReference(),
                                                    engine.GetSubscriptions(),
                                                    engine.GetDisplay().GetNumberLocale());
                       });
    factories.Register(PanelKind::BrokerQuotes,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           // The feed is handed over by move, so the caller of the factory must
                           // not count on `context.feed` afterwards.
                           TIKOProClass& engine = host.GetEngine();
                           // The panel drops the feed the page took for it when it goes.
                           return new BrokerQuote(
                               context.parent, engine.GetReference(), engine.GetAccounts(),
                               engine.GetServers(), engine.GetMarket().GetBrokerQuoteTable(),
                               engine.GetDisplay().GetNumberLocale(), std::move(context.feed));
                       });
}
