/*
 * Teaches the page factories to build the trade book, the complete book, the running trade and the
 * transaction details. Each maker fetches the engine from the host when it runs and passes its
 * subscriptions and number locale to the new panel. Two differ from the plain pattern: the
 * complete book is also given an order queue and an order entry opener, and the running trade
 * takes over the feed found in the context.
 */
#include "app/MainWorkspacesTrade.h"

#include <memory>
#include <utility>

#include "app/CurrentPageOrderQueue.h"
#include "app/MainFormHost.h"
#include "app/MainWindowOrderEntry.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "panels/market/CompleteBook.h"
#include "panels/market/RunningTrade.h"
#include "panels/market/TradeBook2.h"
#include "panels/market/TransactionDetails.h"
#include "workspace/PanelFactories.h"

void RegisterTradePanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::TradeBook,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new TradeBook2(context.parent, engine.GetSubscriptions(),
                                                 engine.GetMarket(), engine.GetReference(),
                                                 engine.GetAccounts(), engine.GetDisplay().GetNumberLocale());
                       });
    // The factories are captured too, because the book's order queue is made from them and from
    // the page around the panel's parent; they must still exist whenever this maker runs.
    factories.Register(PanelKind::CompleteBook,
                       [&host, &factories](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           auto* book = new CompleteBook(
                               context.parent, engine.GetSubscriptions(), engine.GetMarket(),
                               engine.GetReference(), engine.GetAccounts(),
                               engine.GetDisplay().GetNumberLocale(),
                               std::make_unique<CurrentPageOrderQueue>(
                                   CurrentPageOrderQueue::CurrentPageAround(context.parent), factories));
                           // Set before the pointer is returned, so the page never receives a
                           // complete book that lacks its order entry opener; the book owns the
                           // opener from here on.
                           book->SetOrderEntryOpener(std::make_unique<MainWindowOrderEntry>(engine));
                           return book;
                       });
    factories.Register(PanelKind::RunningTrade,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The Syariah flag is asked for here, as the panel is built, so it
                           // tells about the user of that moment and not of registration. Moving
                           // the feed out of the context gives it to the panel; nothing after this
                           // call may count on finding it in the context.
                           return new RunningTrade(
                               context.parent, engine.GetSubscriptions(),
                               engine.GetMarket().GetRunningTradeTable(), host.IsSyariahUser(),
                               engine.GetDisplay().GetNumberLocale(), std::move(context.feed));
                       });
    factories.Register(PanelKind::TransactionDetails,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new TransactionDetails(context.parent, engine.GetSubscriptions(),
                                                         engine.GetMarket(), engine.GetReference(),
                                                         engine.GetAccounts(),
                                                         engine.GetDisplay().GetNumberLocale());
                       });
}
