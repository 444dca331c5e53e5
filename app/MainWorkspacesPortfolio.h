#pragma once

class MainFormHost;
class PanelFactories;

/// Registers "PortFolio" (type 20, Account > "&Portfolio" and the buy-sell
/// toolbar's "Portfolio" tool), built over the engine of `host`, which outlives it.
void RegisterPortfolioPanel(PanelFactories& factories, MainFormHost& host);
/// Registers "Combined Portf" (type 30, Account > "Co&mbined Portfolio"), the
/// same way.
void RegisterCombinedPortfolioPanel(PanelFactories& factories, MainFormHost& host);
