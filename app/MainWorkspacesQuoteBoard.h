#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the quote board ("Stock Quote"), the watch lists ("Personal
/// Quote"), the order book and the
/// negotiated advertisements with the workspace pages' factories. The board's
/// context menu opens its windows on the main window's current page.
void RegisterQuoteBoardPanels(PanelFactories& factories, MainFormHost& host);
