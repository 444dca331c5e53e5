#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the company profile and corporate-action panels.
void RegisterCorporatePanels(PanelFactories& factories, MainFormHost& host);
