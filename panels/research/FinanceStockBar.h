#pragma once

class BoardPanel;

/// Turns the filter bar into the financial panels' stock picker: the picker
/// shown and enabled; the board toggles, the account picker, the date
/// pickers and the All/F/D choice hidden; the All/stock radio row hidden
/// with the stock radio on. "Go" and the export button are shown with
/// `goAndExport`, hidden otherwise.
void PrepareFinanceStockBar(BoardPanel& bar, bool goAndExport);
