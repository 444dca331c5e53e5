/*
 * Puts a maker for the research panel into the page factories; it needs only the engine's
 * research, servers and number locale, all looked up when a page asks for the panel and not at
 * registration.
 */
#include "app/MainWorkspacesResearch.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/research/MainResearch.h"
#include "workspace/PanelFactories.h"

void RegisterResearchPanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::Research,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new MainResearch(context.parent, engine.GetResearch(), engine.GetServers(),
                                                   engine.GetDisplay().GetNumberLocale());
                       });
}
