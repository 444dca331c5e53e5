#pragma once

#include <memory>

class MainFormHost;
class OrderListHost;
class PanelFactories;

/// Registers the trade list (type 19) and the trade history (type 28), built
/// over the engine of `host`, which outlives them. A trade list asks for its
/// account's trades through `listHost`, the order lists' host of the main
/// window. The panels open in the grid font.
void RegisterTradeListPanels(PanelFactories& factories, MainFormHost& host,
                             const std::shared_ptr<OrderListHost>& listHost);
