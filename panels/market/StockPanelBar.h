#pragma once

class BoardPanel;

/// Turns a composite stock panel's filter bar into its stock picker: the
/// picker shown and enabled, the toggles "RG" and "TN" (and "NG" with
/// `negotiatedToggle`) shown and "All" hidden; the account picker, the date
/// pickers, the All/F/D choice, "Go", the export button and the All/stock
/// radio row hidden with the stock radio on; "RG" pressed alone.
void PrepareStockPanelBar(BoardPanel& bar, bool negotiatedToggle);

/// The bar of the windows that ask for a range of days: as
/// PrepareStockPanelBar with "NG", plus both date pickers (each, and the
/// bar's stored date, at today), "Go" and the export button.
void PrepareDateRangeBar(BoardPanel& bar);
