/*
 * Holds two separate registrations, one for the single portfolio and one for the combined one, so
 * a caller can add either without the other. Each stores a lambda that reaches the engine through
 * `host` when a panel is created, which means `host` must outlive the factories' use.
 */
#include "app/MainWorkspacesPortfolio.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/account/CombinedPortfolio.h"
#include "panels/account/PortFolio.h"
#include "workspace/PanelFactories.h"

void RegisterPortfolioPanel(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::Portfolio,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // Session, accounts and account data come from one engine, fetched once
                           // above, so the panel's parts match one another.
                           return new PortFolio(context.parent, engine.GetServers(), engine.GetSession(),
                                                engine.GetReference(), engine.GetAccounts(),
                                                engine.GetAccountData(),
                                                engine.GetDisplay().GetNumberLocale());
                       });
}

void RegisterCombinedPortfolioPanel(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::CombinedPortfolio,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // Takes the same parts as the single portfolio except the reference
                           // data.
                           return new CombinedPortfolio(
                               context.parent, engine.GetServers(), engine.GetSession(), engine.GetAccounts(),
                               engine.GetAccountData(), engine.GetDisplay().GetNumberLocale());
                       });
}
