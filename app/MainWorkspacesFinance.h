#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the financial-report windows, built over the engine of `host`,
/// which outlives them: "Fin Report" (type 31, restored empty with "every")
/// and "Fin Compare" (not restored).
void RegisterFinancePanels(PanelFactories& factories, MainFormHost& host);
