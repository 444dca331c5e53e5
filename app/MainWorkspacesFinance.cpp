/*
 * Registers two financial panels through one shared template, because they differ in nothing but
 * their class and kind. The engine is read from `host` when a panel is built, not when it is
 * registered.
 */
#include "app/MainWorkspacesFinance.h"

#include "app/MainFormHost.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/research/CompareFinance.h"
#include "panels/research/FinancialReport.h"
#include "workspace/PanelFactories.h"

namespace
{
/// Both windows take the same concerns: the servers, the pickers' lists and
/// the number locale.
template <typename Panel>
void RegisterFinancePanel(PanelFactories& factories, PanelKind kind, MainFormHost& host)
{
    // `kind` is used up here and not captured. `Panel` must convert to CustomPanel and accept
    // exactly this argument list, or the instantiation does not compile.
    factories.Register(kind,
                       [&host](PanelContext& context) -> CustomPanel*
                       {
                           TIKOProClass& engine = host.GetEngine();
                           return new Panel(context.parent, engine.GetServers(), engine.GetReference(),
                                            engine.GetAccounts(), engine.GetDisplay().GetNumberLocale());
                       });
}
} // namespace

void RegisterFinancePanels(PanelFactories& factories, MainFormHost& host)
{
    RegisterFinancePanel<FinancialReport>(factories, PanelKind::FinancialReport, host);
    RegisterFinancePanel<CompareFinance>(factories, PanelKind::FinanceCompare, host);
}
