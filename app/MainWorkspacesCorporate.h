#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the company profile panel.
void RegisterCorporatePanels(PanelFactories& factories, MainFormHost& host);
