/*
 * Registers the bond and fund panels, which are built from an identical list of engine parts.
 * Nothing is created until a factory is called, and each call asks `host` for the engine again.
 */
#include "app/MainWorkspacesProducts.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "products/bonds/TIKOObligasi.h"
#include "products/funds/ReTIKO.h"
#include "workspace/PanelFactories.h"

void RegisterProductPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::Obligasi,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The last argument is called whenever the panel wants the local
                           // address, so it gets the current value and not the one at opening.
                           // `engine` is a reference, so the capture refers to the engine object
                           // and outlasts this lambda's scope.
                           return new TIKOObligasi(context.parent, engine.GetServers(), engine.GetSession(),
                                                   engine.GetAccounts(), engine.GetRequestJoiner(),
                                                   engine.GetDisplay().GetNumberLocale(),
                                                   [&engine] { return engine.GetLocalIp(); });
                       });
    factories.Register(PanelKind::Reksadana,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The address function captures the engine as above, so the engine must
                           // live as long as the panel may call it.
                           return new ReTIKO(context.parent, engine.GetServers(), engine.GetSession(),
                                             engine.GetAccounts(), engine.GetRequestJoiner(),
                                             engine.GetDisplay().GetNumberLocale(),
                                             [&engine] { return engine.GetLocalIp(); });
                       });
}
