/*
 * Registers two e-Repo panels, of which one works on the engine's repo part, fetched anew at each
 * creation.
 */
#include "app/MainWorkspacesERepo.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "products/erepo/ERepoAccountInProcess.h"
#include "products/erepo/ERepoPanel.h"
#include "workspace/PanelFactories.h"

void RegisterERepoPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::ERepo,
                       [&host](PanelContext& context) -> CustomPanel*
                       { return new ERepoPanel(context.parent, host.GetEngine().GetRepo()); });
    // Captures nothing, since the notice needs no engine; wxID_ANY lets wxWidgets choose the
    // window id.
    factories.Register(PanelKind::ERepoAccountInProcess,
                       [](PanelContext& context) -> CustomPanel*
                       { return new ERepoAccountInProcess(context.parent, wxID_ANY); });
}
