/*
 * Teaches the page factories to build the trade list and the trade history, each maker wrapped by
 * InGridFont together with the host. Both panels get the engine's servers, session, accounts,
 * account data, reference data and number locale when a page asks for them. The trade list alone
 * also gets a callback, through which it has the order list host refresh the trades of one
 * account.
 */
#include "app/MainWorkspacesTradeList.h"

#include <string>

#include "app/MainFormHost.h"
#include "app/MainWorkspaces.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "orders/OrderListHost.h"
#include "panels/account/TradeHistory.h"
#include "panels/account/TradeList.h"
#include "workspace/PanelFactories.h"

void RegisterTradeListPanels(PanelFactories& factories, MainFormHost& host,
                             const std::shared_ptr<OrderListHost>& listHost)
{
    // The list host is captured by value, as a shared pointer, and copied again into the refresh
    // callback. The host therefore stays alive as long as the maker or a callback does, even if
    // the main window has released its own pointer. The form host is held by reference only and
    // gets no such protection.
    factories.Register(PanelKind::TradeList, InGridFont(
                                                 [&host, listHost](PanelContext& context) -> CustomPanel*
                                                 {
                                                     TIKOProClass& engine = host.GetEngine();
                                                     return new TradeList(
                                                         context.parent,
                                                         [listHost](const std::string& account)
                                                         { listHost->RefreshTradeList(account); },
                                                         engine.GetServers(), engine.GetSession(),
                                                         engine.GetAccounts(), engine.GetAccountData(),
                                                         engine.GetReference(),
                                                         engine.GetDisplay().GetNumberLocale());
                                                 },
                                                 host));
    factories.Register(PanelKind::TradeHistory,
                       InGridFont(
                           [&host](PanelContext& context) -> CustomPanel*
                           {
                               TIKOProClass& engine = host.GetEngine();
                               return new TradeHistory(context.parent, engine.GetServers(),
                                                       engine.GetSession(), engine.GetAccounts(),
                                                       engine.GetAccountData(), engine.GetReference(),
                                                       engine.GetDisplay().GetNumberLocale());
                           },
                           host));
}
