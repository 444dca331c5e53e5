#pragma once

#include "ui/BoardPanelUI.h"

class BoardPanel;

/// Turns a composite stock panel's filter bar into its stock picker: the
/// picker shown and enabled, the toggles "RG" and "TN" (and "NG" with
/// `negotiatedToggle`) shown and "All" hidden; the account picker, the date
/// pickers, the All/F/D choice, "Go", the export button and the All/stock
/// radio row hidden with the stock radio on; "RG" pressed alone.
void PrepareStockPanelBar(BoardPanel& bar, bool negotiatedToggle);
/// What a bar PrepareStockPanelBar makes is built of: the stock picker.
BoardPanelParts StockPanelBarParts();

/// The bar of the windows that ask for a range of days: as
/// PrepareStockPanelBar with "NG", plus both date pickers (each, and the
/// bar's stored date, at today), "Go" and the export button.
void PrepareDateRangeBar(BoardPanel& bar);
/// What a bar PrepareDateRangeBar makes is built of: the stock picker, the
/// date pickers and "Go".
BoardPanelParts DateRangeBarParts();
