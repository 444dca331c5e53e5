#pragma once

class MainFormHost;
class PanelFactories;

/// Registers the two e-Repo pages, which the account commands 13 (the
/// e-Repo panel) and 12 (the account-in-process notice) open once the PIN
/// is verified.
void RegisterERepoPanels(PanelFactories& factories, MainFormHost& host);
