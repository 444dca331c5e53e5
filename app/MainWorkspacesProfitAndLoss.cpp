/*
 * Puts a maker for the profit and loss panel into the page factories; registering builds nothing,
 * and the engine is fetched from the host only when a page asks for the panel, whose parts it then
 * hands over.
 */
#include "app/MainWorkspacesProfitAndLoss.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/account/PnL.h"
#include "workspace/PanelFactories.h"

void RegisterProfitAndLossPanel(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::ProfitAndLoss,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new PnL(context.parent, engine.GetServers(), engine.GetSession(),
                                          engine.GetReference(), engine.GetAccounts(), engine.GetReplies(),
                                          engine.GetDisplay().GetNumberLocale());
                       });
}
