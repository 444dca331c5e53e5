#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the broker accumulation and distribution panel.
void RegisterBrokerActivityPanels(PanelFactories& factories, MainFormHost& host);
