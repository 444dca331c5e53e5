#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the News panel. It takes the news feed the page took for it,
/// so the last News panel to go sends the feed's unsubscribe.
void RegisterNewsPanels(PanelFactories& factories, MainFormHost& host);
