#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the windows that ask the trading server for past days, built
/// over the engine of `host`, which outlives them: "Stock Summary" (type
/// 10, every broker over a range of days) and "Price History" (type 13).
void RegisterHistoryPanels(PanelFactories& factories, MainFormHost& host);
