#pragma once

class MainFormHost;
class PanelFactories;

/// Registers "Profit And Loss" (type 37, Account > "Profit && Loss"), built
/// over the engine of `host`, which outlives it.
void RegisterProfitAndLossPanel(PanelFactories& factories, MainFormHost& host);
