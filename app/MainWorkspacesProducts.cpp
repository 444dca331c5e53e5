#include "app/MainWorkspacesProducts.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "products/bonds/TIKOObligasi.h"
#include "workspace/PanelFactories.h"

void RegisterProductPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::Obligasi,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new TIKOObligasi(context.parent, engine.GetServers(), engine.GetSession(),
                                                   engine.GetAccounts(), engine.GetRequestJoiner(),
                                                   engine.GetDisplay().GetNumberLocale(),
                                                   [&engine] { return engine.GetLocalIp(); });
                       });
}
