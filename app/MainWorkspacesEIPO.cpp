/*
 * Registers a factory that builds the E-IPO panel over the engine `host` has when the panel is
 * created.
 */
#include "app/MainWorkspacesEIPO.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "products/eipo/EIPO.h"
#include "workspace/PanelFactories.h"

void RegisterEIPOPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::EIPO,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The local address is passed as a function, so it is read at each
                           // call; capturing `engine`, itself a reference, reaches the engine
                           // object and stays valid after this factory returns.
                           return new EIPO(context.parent, engine.GetServers(), engine.GetSession(),
                                           engine.GetAccounts(), engine.GetRequestJoiner(),
                                           engine.GetDisplay().GetNumberLocale(),
                                           [&engine] { return engine.GetLocalIp(); });
                       });
}
