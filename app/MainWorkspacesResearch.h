#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the Research panel, which fetches the chart host's research
/// lists itself each time it is built.
void RegisterResearchPanels(PanelFactories& factories, MainFormHost& host);
