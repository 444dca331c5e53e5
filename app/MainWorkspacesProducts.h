#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the product panels (the bond panel "Obligasi", the fund panel
/// "Reksadana"), which ask for their account's PIN before they load anything.
void RegisterProductPanels(PanelFactories& factories, MainFormHost& host);
