#include "app/MainWorkspacesFinance.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/research/CompareFinance.h"
#include "panels/research/FinancialReport.h"
#include "workspace/PanelFactories.h"

void RegisterFinancePanels(PanelFactories& factories, MainFormHost& host)
{
    factories.Register(PanelKind::FinancialReport,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new FinancialReport(context.parent, engine.GetServers(), engine.GetReference(),
                                                      engine.GetAccounts(),
                                                      engine.GetDisplay().GetNumberLocale());
                       });
    factories.Register(PanelKind::FinanceCompare,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new CompareFinance(context.parent, engine.GetServers(), engine.GetReference(),
                                                     engine.GetAccounts(),
                                                     engine.GetDisplay().GetNumberLocale());
                       });
}
