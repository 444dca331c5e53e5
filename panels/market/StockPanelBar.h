#pragma once

class BoardPanel;

/// Turns a composite stock panel's filter bar into its stock picker: the
/// picker shown and enabled, the toggles "RG" and "TN" (and "NG" with
/// `negotiatedToggle`) shown and "All" hidden; the account picker, the date
/// pickers, the All/F/D choice, "Go", the export button and the All/stock
/// radio row hidden with the stock radio on; "RG" pressed alone.
void PrepareStockPanelBar(BoardPanel& bar, bool negotiatedToggle);
