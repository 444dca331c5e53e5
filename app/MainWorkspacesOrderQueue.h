#pragma once

#include <functional>
#include <string>

class MainFormHost;
class PanelFactories;
class wxKeyEvent;

/// Registers the order queue windows, built over the engine of `host`,
/// which outlives them: "Order Queue" (type 14, the orders queued at one
/// price) and "Order Tracking" (type 15, one exchange order followed in its
/// queue). `commandOfKey` names the main window's shortcut command of a key
/// press ("" for none), for their copy shortcut.
void RegisterOrderQueuePanels(PanelFactories& factories, MainFormHost& host,
                              std::function<std::string(const wxKeyEvent&)> commandOfKey);
