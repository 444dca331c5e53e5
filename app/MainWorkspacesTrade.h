#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the stock and trade windows built over the engine of `host`,
/// which outlives them: "Trade Book" (type 4), "Complete Book" (type 2), the
/// running trade (its feed, taken by the page before the panel is built, is
/// moved into the panel) and a stock's transaction details.
void RegisterTradePanels(PanelFactories& factories, MainFormHost& host);
