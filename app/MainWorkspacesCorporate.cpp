/*
 * Puts the company profile and corporate action panels in the factory table as lambdas that build
 * them on request. The engine is looked up from `host` at each creation, and `host` is captured by
 * reference, so it must still exist whenever a factory runs.
 */
#include "app/MainWorkspacesCorporate.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/research/Research.h"
#include "panels/research/CompanyProfile.h"
#include "panels/research/MainCA.h"
#include "workspace/PanelFactories.h"

void RegisterCorporatePanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::CompanyProfile,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           // The grid font goes in through the constructor, as `host` has it at
                           // this moment; a font chosen later is not passed on through this call.
                           return new CompanyProfile(
                               context.parent, engine.GetReference(), engine.GetAccounts(),
                               engine.GetServers(), engine.GetSession(),
                               engine.GetDisplay().GetNumberLocale(), host.GetGridFont());
                       });
    factories.Register(PanelKind::CorpAction,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new MainCA(context.parent, engine.GetResearch(), engine.GetServers(),
                                             engine.GetReference(), engine.GetAccounts(),
                                             engine.GetDisplay().GetNumberLocale());
                       });
}
