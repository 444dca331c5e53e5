/*
 * Registers three boards that follow one pattern: a table from the engine's market data to show,
 * the number locale, and the feed the page put in the context. The tables belong to the engine and
 * are looked up when a board is created, while the feed passes to the board itself. `host` is held
 * by reference and must outlive the factories' use.
 */
#include "app/MainWorkspacesIndex.h"

#include <utility>

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/market/MarketData.h"
#include "panels/market/Currencies.h"
#include "panels/market/IndexQuote.h"
#include "panels/market/RegIndexQuote.h"
#include "workspace/PanelFactories.h"

void RegisterIndexPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::IndexQuotes,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // Passes the `Table` member inside the object the market data returns,
                           // not that object; the other two boards do the same.
                           return new IndexQuote(context.parent, engine.GetMarket().GetIndexTable().Table,
                                                 engine.GetDisplay().GetNumberLocale(),
                                                 std::move(context.feed));
                       });
    factories.Register(PanelKind::RegionalIndex,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // Moving the feed empties the caller's claim on it, so a context serves
                           // one board and the next creation needs a feed of its own.
                           return new RegIndexQuote(
                               context.parent, engine.GetMarket().GetWorldIndexTable().Table,
                               engine.GetDisplay().GetNumberLocale(), std::move(context.feed));
                       });
    factories.Register(PanelKind::Currencies,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new Currencies(context.parent, engine.GetMarket().GetCurrencyTable().Table,
                                                 engine.GetDisplay().GetNumberLocale(),
                                                 std::move(context.feed));
                       });
}
