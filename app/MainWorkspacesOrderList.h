#pragma once

class MainForm;
class MainFormHost;
class PanelFactories;

/// Registers the order list (type 18), built over the engine of `host`,
/// which outlives it. Its panels reach `form` through a small host: the
/// order and trade lists' fetches, the shortcut command of a key press and
/// order tracking on the current page; the trade list and the trade history
/// come with it (RegisterTradeListPanels). The panels open in the grid font.
void RegisterOrderListPanel(PanelFactories& factories, MainFormHost& host, MainForm& form);
