#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the panels of the market's trades: the running trade (its
/// feed, taken by the page before the panel is built, is moved into the
/// panel) and a stock's transaction details.
void RegisterTradePanels(PanelFactories& factories, MainFormHost& host);
