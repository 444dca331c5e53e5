#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the index, regional index and currency boards. Each board takes
/// the feed hold the page took for it, so it drops that hold when it goes.
void RegisterIndexPanels(PanelFactories& factories, MainFormHost& host);
