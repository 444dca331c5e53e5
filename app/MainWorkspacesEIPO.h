#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the E-IPO panel, which asks for its account's PIN before it
/// loads anything.
void RegisterEIPOPanels(PanelFactories& factories, MainFormHost& host);
