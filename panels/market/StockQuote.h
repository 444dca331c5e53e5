#pragma once

#include <functional>
#include <locale>
#include <string>

#include <wx/gdicmn.h>

#include "panels/market/StockQuoteUI.h"
#include "panels/market/core/StockQuoteFilters.h"
#include "panels/market/core/StockQuoteLists.h"
#include "panels/market/core/StockQuoteState.h"
#include "ui/core/ScopedSubscription.h"

class CustomGrid;
class DataTable;
class MarketData;
class StockQuoteGridTableDT;
class TIKOProComboEvent;
class BoardPanelBoardEvent;
class BoardPanelExportXLSEvent;
class wxGridEvent;

/// The quote board ("Stock Quote", window type 5): every stock and board of
/// the all-quotes feed in the engine's stock-quote table, 41 columns, six
/// filters driven by the pickers and board toggles, a context menu that opens
/// a row's order book, trade book or complete book, and an XLSX export.
///
/// - Holds the all-quotes reference it is given (taken by the workspace
///   before the panel is built) and drops it when it goes.
/// - The grid refreshes on its own worker: first 1000 ms after construction,
///   then every 500 ms, never while a rebuild is still out. Every 2000 ms the
///   change marks of the whole quote table are cleared, under its lock, for
///   every panel that shows it.
/// - The menu acts on the row under the last right-clicked cell; `open` is
///   called with what the item opens (StockQuoteMenuTargetOf) and opens it on
///   the main window's current workspace page.
///
/// The concerns outlive the panel. GUI thread only.
class StockQuote : public StockQuoteUI
{
public:
    using Opener = std::function<void(const StockQuoteMenuTarget& target)>;

    StockQuote(wxWindow* parent, MarketData& market, ReferenceData& reference, Accounts& accounts,
               const std::locale& numbers, ScopedSubscription allQuotes, Opener open);
    ~StockQuote() override;

    /// Panel colours, the grid's and the board toggles' look for "Dark",
    /// "Material" or any other name.
    void ApplyTheme(const std::string& skin) override;
    /// "[" grid settings "]" board "[" sector "][" sub-sector "][" index "][" notations "]".
    wxString GetParam() const override;
    /// Restores a state text (defaults for what it lacks; see ParseStockQuoteState). True.
    bool SetParam(const wxString& param) override;

    /// Stores the toggle index and sets the board filter ("All", "RG", "NG",
    /// "TN" for 0 to 3; another index leaves the filter as it is).
    void SetBoardFilter(int index);
    /// The value lists from the engine's remarks; once, by the constructor.
    void BuildValueLists();
    /// The sub-sector list for `sector`, and the sub-sector picker back to "ALL SUBSECTORS".
    void RebuildSubSectorList(const wxString& sector);

    /// The grid (inside the UltimateGrid host).
    CustomGrid* GetGrid() const { return m_Grid; }
    StockQuoteGridTableDT* GetTable() const { return m_Table; }
    int GetBoardIndex() const { return m_BoardIndex; }
    const wxPoint& GetMenuPosition() const { return m_MenuPosition; }
    StockQuoteLists& GetLists() { return m_Lists; }
    /// The grid row the menu acts on: the row under the last right-clicked
    /// position; -1 for none.
    int GetMenuRow() const;
    /// Runs `item` on the menu's row (nothing without a row, a code or a board).
    void RunMenuItem(StockQuoteMenuItem item);
    /// Writes the shown rows to "Exports/" + the day's StockQuoteExportName.
    void ExportXLS();

    // Filters, in the order the board names them.
    StockQuoteTradeBoardFilter m_TradeBoardFilter;
    StockQuoteBoardFilter m_BoardFilter;
    StockQuoteSectorFilter m_SectorFilter;
    StockQuoteSubSectorFilter m_SubSectorFilter;
    StockQuoteIndexFilter m_IndexFilter;
    StockQuoteSpecialNotationsFilter m_NotationFilter;

protected:
    void OnEraseBackground(wxEraseEvent& event) override;
    void OnRefreshTimer(wxTimerEvent& event) override;
    void OnClearMarksTimer(wxTimerEvent& event) override;
    void OnOrderBook(wxCommandEvent& event) override;
    void OnTradeBook(wxCommandEvent& event) override;
    void OnCompleteBook(wxCommandEvent& event) override;
    /// Remembers the click's position in the grid's own window (labels
    /// included, rows as they show) and pops the menu up.
    virtual void OnGridCellRightClick(wxGridEvent& event);

private:
    void OnTradeBoardPicked(TIKOProComboEvent& event);
    void OnSectorPicked(TIKOProComboEvent& event);
    void OnSubSectorPicked(TIKOProComboEvent& event);
    void OnIndexPicked(TIKOProComboEvent& event);
    void OnNotationsPicked(TIKOProComboEvent& event);
    void OnBoardToggled(BoardPanelBoardEvent& event);
    void OnExportXLS(BoardPanelExportXLSEvent& event);
    /// A right press on the panel itself: the menu, for the last clicked row.
    void OnBackgroundRightDown(wxMouseEvent& event);
    void ShowMenu(const wxPoint& position);

    DataTable& m_QuoteTable; ///< the engine quote table's readers' copy
    const DataTable& m_Remarks;
    DataTable& m_Notations;
    StockQuoteLists m_Lists;
    StockQuoteGridTableDT* m_Table = nullptr; // owned by the grid
    CustomGrid* m_Grid = nullptr;             // a child window
    int m_BoardIndex = 0;
    wxPoint m_MenuPosition{0, 0};
    Opener m_Open;
    ScopedSubscription m_AllQuotes;
};
