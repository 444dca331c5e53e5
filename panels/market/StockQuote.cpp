/*
 * Runs the stock quote board: a grid over the engine's quote table, narrowed by filters and sorted
 * by code to begin with. The pickers and the board bar only write their choice into a filter
 * object; the refresh timer starts the grid rebuild that reads the filters, so a choice shows
 * after a later tick. A second timer removes the change marks. GetParam and SetParam carry the
 * grid's settings and the choices out and in as one text, and the context menu turns the clicked
 * row into a target for the owner's opener.
 */
#include "panels/market/StockQuote.h"

#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/tglbtn.h>

#include "engine/market/MarketData.h"
#include "engine/reference/ReferenceData.h"
#include "panels/market/StockQuoteGridTableDT.h"
#include "panels/market/core/StockQuoteColumns.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProBoardCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/TIKOProIndexCombo.h"
#include "ui/TIKOProSectorCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/TIKOProSubSectorCombo.h"
#include "ui/TIKOProWatchListCombo.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/GridExport.h"

namespace
{
constexpr int kFirstRefreshMs = 1000;
constexpr int kRefreshMs = 500;
constexpr int kClearMarksMs = 2000;

// Gives UTF-8, the counterpart of the wxString::FromUTF8 calls in this class, so that text outside
// ASCII survives the way through GetParam and SetParam.
std::string Narrow(const wxString& text)
{
    return std::string(text.utf8_str());
}
} // namespace

StockQuote::StockQuote(wxWindow* parent, MarketData& market, ReferenceData& reference, Accounts& accounts,
                       const std::locale& numbers, ScopedSubscription allQuotes, Opener open)
    : StockQuoteUI(parent, reference, accounts),
      m_QuoteTable(market.GetStockQuoteTable().Table.ReadersCopy()), m_Remarks(reference.GetRemarkTable()),
      m_Notations(reference.GetNotationTable()), m_Open(std::move(open)), m_AllQuotes(std::move(allQuotes))
{
    WindowType = 5;
    m_TradeBoardPicker->SetToolTip(_("Board"));
    m_SectorPicker->SetToolTip(_("Sector"));
    m_SubSectorPicker->SetToolTip(_("Sub Sector"));
    m_IndexPicker->SetToolTip(_("Index"));
    m_NotationsPicker->SetToolTip(_("Special Notations"));

    // Set before the columns are given the filters' addresses and the table is bound. The index
    // and notation filters get their first values further down, together with their pickers.
    m_SectorFilter.SetFilterValue("ALL SECTORS");
    m_SubSectorFilter.SetFilterValue("ALL SUBSECTORS");
    m_BoardFilter.SetFilterValue("All");
    m_TradeBoardFilter.SetFilterValue("ALL");

    m_Grid = m_GridHost->GetGrid();
    m_Table = new StockQuoteGridTableDT(numbers);
    GridRowView& rows = m_Table->GetRowView();
    // The columns take pointers to the filter members, so a handler only has to change a filter's
    // value and need not tell the view. The filters must therefore stay alive as long as a rebuild
    // can run.
    DeclareStockQuoteColumns(rows, {&m_TradeBoardFilter, &m_BoardFilter, &m_SectorFilter, &m_SubSectorFilter,
                                    &m_IndexFilter, &m_NotationFilter});
    // The engine's own table: it outlives every panel, so the view binds it without a reference.
    rows.SetDataTable(m_QuoteTable);
    // The second argument hands the table to the grid, which deletes it; m_Table is only a
    // borrowed pointer, valid as long as the grid is.
    m_Grid->SetTable(m_Table, true, wxGrid::wxGridSelectRows);
    m_Grid->FixCol = StockQuoteViewColumn::FrozenCount;
    m_Grid->SetFocus();
    m_Grid->SetSort(StockQuoteViewColumn::Code, true);
    m_Grid->FitToPage = false;
    // Market capitalisations and the day's sums in the Indonesian format are
    // wider than the columns were drawn for: a column widens to its figures
    // rather than show them marked, and the board scrolls sideways.
    m_Grid->WidenForFigures = true;
    m_Grid->AllowSorting = true;
    m_Grid->SetRowLabelSize(0);
    m_Grid->SetShowSummary(true);
    m_Grid->ShowCellToolTips = true;
    m_GridHost->ShowScrollBar(wxVERTICAL, true);
    m_Grid->HideColumn(StockQuoteViewColumn::SubSector);
    m_Grid->Bind(wxEVT_GRID_CELL_RIGHT_CLICK, &StockQuote::OnGridCellRightClick, this);

    SetDoubleBuffered(true);
    // The timers may start before the rest is set up: their events come through the event loop,
    // which runs again only after the constructor has returned.
    m_RefreshTimer.Start(kFirstRefreshMs);
    m_ClearMarksTimer.Start(kClearMarksMs);
    m_BoardIndex = 0;

    // Fills the lists before the pickers are given their addresses.
    BuildValueLists();
    m_TradeBoardPicker->SetDataTable(&m_Lists.GetBoardList());
    m_SectorPicker->SetDataTable(&m_Lists.GetSectorList());
    m_SubSectorPicker->SetDataTable(&m_Lists.GetSubSectorList());
    m_NotationsPicker->SetDataTable(&m_Lists.GetNotationList());
    m_IndexPicker->SetDataTable(&m_Notations);

    // Picker text and filter value are set in pairs, here and in SetParam, because nothing relies
    // on SetText to announce a pick. Setting only one would let the panel show one choice and
    // filter by another.
    m_IndexPicker->SetText("ALL");
    m_IndexFilter.SetFilterValue("ALL");
    m_SubSectorPicker->SetText("ALL SUBSECTORS");
    m_SubSectorFilter.SetFilterValue("ALL SUBSECTORS");
    m_SectorPicker->SetText("ALL SECTORS");
    m_SectorFilter.SetFilterValue("ALL SECTORS");
    m_BoardPanel->SetBoard(1);
    // Puts the value for board 1 in place of the "All" the filter began with, in step with the
    // button pressed on the bar.
    SetBoardFilter(1);
    m_NotationsPicker->SetText(wxEmptyString);
    m_NotationFilter.SetFilterValue(wxEmptyString);
    m_TradeBoardPicker->SetText("ALL");
    m_TradeBoardFilter.SetFilterValue("ALL");

    // The pickers share one event type, so the id leads each event to its handler. Binding comes
    // after the start values, so that setting those cannot run a handler on a half-built panel.
    Bind(EVT_TIKOPRO_COMBO, &StockQuote::OnTradeBoardPicked, this, kTradeBoardPickerId);
    Bind(EVT_TIKOPRO_COMBO, &StockQuote::OnSectorPicked, this, kSectorPickerId);
    Bind(EVT_TIKOPRO_COMBO, &StockQuote::OnSubSectorPicked, this, kSubSectorPickerId);
    Bind(EVT_TIKOPRO_COMBO, &StockQuote::OnIndexPicked, this, kIndexPickerId);
    Bind(EVT_TIKOPRO_COMBO, &StockQuote::OnNotationsPicked, this, kNotationsPickerId);
    Bind(EVT_BOARDPANEL_BOARD, &StockQuote::OnBoardToggled, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &StockQuote::OnExportXLS, this);
    Bind(wxEVT_RIGHT_DOWN, &StockQuote::OnBackgroundRightDown, this);
    Layout();
}

StockQuote::~StockQuote()
{
    // The timers go first: a refresh tick after PauseRefresh could start another rebuild.
    m_RefreshTimer.Stop();
    m_ClearMarksTimer.Stop();
    // The rebuild reads the filters, which go with this object, before the grid goes with the window.
    m_Grid->PauseRefresh();
    // The grid is a child window and is destroyed after this body has run, so its binding to this
    // object is taken away while both still exist.
    m_Grid->Unbind(wxEVT_GRID_CELL_RIGHT_CLICK, &StockQuote::OnGridCellRightClick, this);
    m_AllQuotes.Reset();
}

// Any name other than the two tested takes the last branch, so an unknown or empty skin still gets
// a full set of colours. The header colours are kept by the table; the grid's host and the board
// bar are then passed the skin's name to colour themselves.
void StockQuote::ApplyTheme(const std::string& skin)
{
    if (skin == _("Dark"))
    {
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(240, 240, 240));
        m_Table->ApplyDarkHeaderColours();
    }
    else if (skin == _("Material"))
    {
        SetBackgroundColour(wxColour(0, 0, 0));
        SetForegroundColour(wxColour(255, 255, 255));
        m_Table->ApplyMaterialHeaderColours();
    }
    else
    {
        SetBackgroundColour(wxColour(16, 16, 16));
        SetForegroundColour(wxColour(192, 192, 192));
        m_Table->ApplyDefaultHeaderColours();
    }
    m_GridHost->ApplyTheme(skin);
    m_BoardPanel->ApplyTheme(skin);
    Refresh();
}

// The board is saved as its number, the other choices as the texts their pickers show.
wxString StockQuote::GetParam() const
{
    StockQuoteState state;
    state.gridSettings = Narrow(m_Grid->SaveSettings());
    state.board = std::to_string(m_BoardIndex);
    state.sector = Narrow(m_SectorPicker->GetValue());
    state.subSector = Narrow(m_SubSectorPicker->GetValue());
    state.index = Narrow(m_IndexPicker->GetValue());
    state.notations = Narrow(m_NotationsPicker->GetValue());
    return wxString::FromUTF8(FormatStockQuoteState(state));
}

// Restores what GetParam wrote and returns true whatever the text holds. Each choice goes to both
// its filter and its control.
bool StockQuote::SetParam(const wxString& param)
{
    const StockQuoteState state = ParseStockQuoteState(Narrow(param));
    // A text of two characters or fewer is taken to hold no grid settings, and the grid keeps its
    // present layout. The choices below are still set from what the parser returns.
    if (param.length() > 2)
        m_Grid->LoadSettings(wxString::FromUTF8(state.gridSettings));
    const int board = StockQuoteBoardNumber(state.board);
    m_BoardPanel->SetBoard(board);
    SetBoardFilter(board);
    const wxString sector = wxString::FromUTF8(state.sector);
    m_SectorFilter.SetFilterValue(sector);
    m_SectorPicker->SetText(sector);
    // Must run before the saved sub-sector is put in, because it sets that picker back to "ALL
    // SUBSECTORS". The other way round, the picker would show all sub-sectors while the filter
    // still held the saved one.
    RebuildSubSectorList(sector);
    const wxString subSector = wxString::FromUTF8(state.subSector);
    m_SubSectorFilter.SetFilterValue(subSector);
    m_SubSectorPicker->SetText(subSector);
    const wxString index = wxString::FromUTF8(state.index);
    m_IndexFilter.SetFilterValue(index);
    m_IndexPicker->SetText(index);
    const wxString notations = wxString::FromUTF8(state.notations);
    m_NotationFilter.SetFilterValue(notations);
    m_NotationsPicker->SetText(notations);
    return true;
}

// A number without a filter value is still remembered, and saved by GetParam, while the filter
// keeps its former value.
void StockQuote::SetBoardFilter(int index)
{
    m_BoardIndex = index;
    if (const auto value = StockQuoteBoardFilterValue(index))
        m_BoardFilter.SetFilterValue(wxString::FromUTF8(*value));
}

void StockQuote::BuildValueLists()
{
    m_Lists.Build(m_Remarks);
}

// Resets the picker's list and text but not m_SubSectorFilter; each caller sets that itself.
void StockQuote::RebuildSubSectorList(const wxString& sector)
{
    m_Lists.RebuildSubSectors(m_Remarks, Narrow(sector));
    m_SubSectorPicker->SetText("ALL SUBSECTORS");
}

void StockQuote::OnEraseBackground(wxEraseEvent& /*event*/)
{
    // The children cover the panel: erasing it would only flicker.
}

void StockQuote::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    // Stopping and restarting counts the pause from the end of this handler, so a slow tick delays
    // the next one instead of crowding it. It also replaces the longer first period with the
    // regular one.
    m_RefreshTimer.Stop();
    // StartRefresh starts nothing while the previous rebuild is still out, so a slow one never stacks.
    m_Grid->StartRefresh();
    // The rebuild's commit repaints the cells that changed (TopicGrid::RefreshTick).
    m_GridHost->UpdateScrollBars();
    m_RefreshTimer.Start(kRefreshMs);
}

void StockQuote::OnClearMarksTimer(wxTimerEvent& /*event*/)
{
    m_ClearMarksTimer.Stop();
    // ClearHighlights holds the table's lock: the engine thread sets the marks in the same table.
    m_QuoteTable.ClearHighlights();
    // The rows did not move: no rebuild commits, so the marks that went are
    // repainted here.
    m_Grid->RefreshChangedCells();
    // Restarted only when clearing and repainting are done, so at least 2000 ms lie between the
    // end of one clearing and the start of the next.
    m_ClearMarksTimer.Start(kClearMarksMs);
}

void StockQuote::OnGridCellRightClick(wxGridEvent& event)
{
    // The toolkit gives the position in the grid's own window, labels already
    // included, and the frozen overlay hands its clicks on in the same form.
    m_MenuPosition = event.GetPosition();
    // Two positions serve two uses: m_MenuPosition, in the grid's window, later finds the row,
    // while the menu is placed in this panel's coordinates, into which the mouse position is
    // converted.
    ShowMenu(ScreenToClient(wxGetMousePosition()));
}

void StockQuote::OnBackgroundRightDown(wxMouseEvent& event)
{
    ShowMenu(event.GetPosition());
}

void StockQuote::ShowMenu(const wxPoint& position)
{
    MenuPopup::Show(*this, *m_Menu, position);
}

// Finds the shown row under the stored click, or -1 for none. With column labels 24 high, a click
// at y = 100 lies 76 into the cells; scrolled down by 200 that is 276, which with rows 20 high is
// row 13.
int StockQuote::GetMenuRow() const
{
    const wxPoint cell = m_MenuPosition - wxPoint(m_Grid->GetRowLabelSize(), m_Grid->GetColLabelSize());
    // A click on the column labels. It has to be caught before the scroll offset is added, which
    // could turn it into the position of a real row.
    if (cell.y < 0)
        return -1;
    const wxPoint unscrolled = m_Grid->CalcUnscrolledPosition(cell);
    const int row = m_Grid->YToRow(unscrolled.y);
    // YToRow returns -1 below the last grid line; the second test turns away lines past the rows
    // the view shows.
    if (row < 0 || row >= static_cast<int>(m_Table->GetRowView().GetShownRows().size()))
        return -1;
    return row;
}

void StockQuote::RunMenuItem(StockQuoteMenuItem item)
{
    const int row = GetMenuRow();
    // The owner may have passed no opener; the menu items then do nothing.
    if (row < 0 || !m_Open)
        return;
    std::string code;
    std::string board;
    // The row number counts the rows as shown, filtered and sorted, so the cells are read through
    // the row view; the same number in the quote table could be another stock.
    m_Table->GetRowView().GetCellValue(row, StockQuoteViewColumn::Code, &code);
    m_Table->GetRowView().GetCellValue(row, StockQuoteViewColumn::Market, &board);
    // An empty result means that this item has nothing to open for the row.
    if (const auto target = StockQuoteMenuTargetOf(item, code, board))
        m_Open(*target);
}

void StockQuote::OnOrderBook(wxCommandEvent& /*event*/)
{
    RunMenuItem(StockQuoteMenuItem::OrderBook);
}

void StockQuote::OnTradeBook(wxCommandEvent& /*event*/)
{
    RunMenuItem(StockQuoteMenuItem::TradeBook);
}

void StockQuote::OnCompleteBook(wxCommandEvent& /*event*/)
{
    RunMenuItem(StockQuoteMenuItem::CompleteBook);
}

void StockQuote::OnTradeBoardPicked(TIKOProComboEvent& /*event*/)
{
    m_TradeBoardFilter.SetFilterValue(m_TradeBoardPicker->GetValue());
}

void StockQuote::OnSectorPicked(TIKOProComboEvent& /*event*/)
{
    const wxString sector = m_SectorPicker->GetValue();
    m_SectorFilter.SetFilterValue(sector);
    // The former sub-sector need not exist in the new sector, so its filter is opened here, while
    // the call below refills the picker's list and resets its text.
    m_SubSectorFilter.SetFilterValue("ALL SUBSECTORS");
    RebuildSubSectorList(sector);
}

void StockQuote::OnSubSectorPicked(TIKOProComboEvent& /*event*/)
{
    m_SubSectorFilter.SetFilterValue(m_SubSectorPicker->GetValue());
}

void StockQuote::OnIndexPicked(TIKOProComboEvent& /*event*/)
{
    m_IndexFilter.SetFilterValue(m_IndexPicker->GetValue());
}

void StockQuote::OnNotationsPicked(TIKOProComboEvent& /*event*/)
{
    m_NotationFilter.SetFilterValue(m_NotationsPicker->GetValue());
}

void StockQuote::OnBoardToggled(BoardPanelBoardEvent& event)
{
    SetBoardFilter(event.GetBoard());
}

void StockQuote::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    ExportXLS();
}

void StockQuote::ExportXLS()
{
    const std::filesystem::path folder = ExportsFolder();
    const wxDateTime now = ExchangeNow();
    // wxDateTime counts months from 0, so March comes as 2 and is passed on as 3. The date is the
    // exchange's, not the computer's.
    const std::string name =
        StockQuoteExportName(now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay());
    // An uncreatable folder leaves the name alone, and the export says why it failed.
    const std::filesystem::path path =
        folder.empty() ? std::filesystem::path("Exports") / name : folder / name;
    m_Grid->ExportToExcel(wxString::FromUTF8(path.string()), "Stock Quote", true);
}
