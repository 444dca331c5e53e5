#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the trade-book windows: "Trade Book" (type 4) and "Complete
/// Book" (type 2), each built over the engine of `host`, which outlives them.
void RegisterTradePanels(PanelFactories& factories, MainFormHost& host);
