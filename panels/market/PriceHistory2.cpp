/*
 * Joins a filter bar to a price history grid. Requests start in two ways: SetParam goes through
 * ShowStock, which fills the bar and loads, while Go reads the bar and loads. Both record the
 * stock and board asked for in m_Stock and m_Board, which GetParam later saves with the pickers'
 * dates. Export writes the grid's rows to a dated workbook.
 */
#include "panels/market/PriceHistory2.h"

#include <filesystem>

#include <wx/datectrl.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "panels/market/PriceHistory.h"
#include "panels/market/StockPanelBar.h"
#include "panels/market/core/HistoryPanelTexts.h"
#include "panels/market/core/MarketKeys.h"
#include "panels/market/core/StockBookState.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/GridExport.h"
#include "ui/core/Utf8.h"

namespace
{
/// The bar offers "NG" here.
constexpr bool kNegotiatedToggle = true;

/// Puts a YYYYMMDD date into the picker and the bar; anything else leaves both.
void ShowDate(const wxString& text, wxDatePickerCtrl& picker, wxDateTime& stored)
{
    wxDateTime date;
    wxString::const_iterator end;
    // The end test comes last because end is set by a successful parse. It refuses trailing text:
    // "20240105" is taken, "20240105x" is not.
    if (text.empty() || !date.ParseFormat(text, "%Y%m%d", &end) || end != text.end())
        return;
    // SetValue sends no date change event, so the bar's own copy of the date has to be set here as
    // well.
    picker.SetValue(date);
    stored = date;
}

wxString DateText(const wxDateTime& date)
{
    // An unset date becomes empty text, since an invalid wxDateTime cannot be formatted.
    return date.IsValid() ? date.Format("%Y%m%d") : wxString();
}
} // namespace

PriceHistory2::PriceHistory2(wxWindow* parent, const Servers& servers, ReferenceData& reference,
                             Accounts& accounts, const std::locale& numbers, wxWindowID id,
                             const wxPoint& pos, const wxSize& size)
    : BaseMenuPanelUI(parent, id, pos, size)
{
    WindowType = 13;
    // The panel is the parent of bar and history, so wxWidgets deletes both with it and the raw
    // pointers need no cleanup.
    m_Bar = new BoardPanel(this, reference, accounts, DateRangeBarParts());
    PrepareDateRangeBar(*m_Bar);
    m_Bar->UpdateToggleColours();
    m_topSizer->Add(m_Bar, 1, wxALIGN_CENTER_VERTICAL);
    m_History = new PriceHistory(this, servers, numbers);
    m_contentSizer->Add(m_History, 1, wxEXPAND);
    Bind(EVT_BOARDPANEL_GO, &PriceHistory2::OnGo, this);
    Bind(EVT_BOARDPANEL_EXPORTXLS, &PriceHistory2::OnExportXLS, this);
    Layout();
}

void PriceHistory2::ShowStock(const wxString& stock, const wxString& board, const wxString& start,
                              const wxString& end)
{
    if (stock.empty())
        return;
    // Only "RG" and "NG" have toggles of their own; the empty board means TN here.
    m_Bar->SetBoard(board.empty() ? 3 : BoardToggleOfBoard(Utf8(board), kNegotiatedToggle));
    m_Bar->UpdateToggleColours();
    ShowDate(start, *m_Bar->m_startDatePicker, m_Bar->m_startDate);
    ShowDate(end, *m_Bar->m_endDatePicker, m_Bar->m_endDate);
    m_Bar->SetStock(stock);
    // The board is kept as given, not as the bar shows it: an empty board presses the TN toggle
    // but is asked for and saved as empty.
    m_Stock = stock;
    m_Board = board;
    m_History->Load(stock, board, start, end);
}

void PriceHistory2::OnGo(BoardPanelGoEvent& /*event*/)
{
    const wxString stock = wxString::FromUTF8(TextUpToFirstBlank(Utf8(m_Bar->m_stock)));
    // Without a stock in the bar, the last request's stock, board and rows stay as they are.
    if (stock.empty())
        return;
    m_Stock = stock;
    m_Board = wxString::FromUTF8(BoardOfToggle(m_Bar->m_board, kNegotiatedToggle));
    m_History->Load(m_Stock, m_Board, DateText(m_Bar->m_startDate), DateText(m_Bar->m_endDate));
}

void PriceHistory2::OnExportXLS(BoardPanelExportXLSEvent& /*event*/)
{
    const std::filesystem::path folder = ExportsFolder();
    const wxDateTime now = ExchangeNow();
    // wxDateTime counts months from 0, so January comes as 0 and goes into the name as 1.
    const std::string name = HistoryPanelTexts::PriceHistoryExportName(
        now.GetYear(), static_cast<int>(now.GetMonth()) + 1, now.GetDay());
    // An uncreatable folder leaves the name alone, and the export says why it failed.
    const std::filesystem::path path =
        folder.empty() ? std::filesystem::path("Exports") / name : folder / name;
    m_History->GetGrid()->ExportToExcel(wxString::FromUTF8(path.string()), "Price History", true);
}

void PriceHistory2::ApplyTheme(const std::string& skin)
{
    // The colour set here is also what OnEraseBackground fills the panel with.
    SetBackgroundColour(skin == "Dark" || skin == "Material" ? wxColour(0, 0, 0) : wxColour(16, 16, 16));
    m_History->m_grid->ApplyTheme(skin);
    m_Bar->ApplyTheme(skin);
    Refresh();
}

wxString PriceHistory2::GetParam() const
{
    HistoryPanelTexts::PriceHistoryState state;
    // Stock and board are those of the last request, so a stock typed without pressing Go is not
    // saved. The dates come straight from the pickers, so a changed date is saved even before Go.
    state.stock = Utf8(m_Stock);
    state.board = Utf8(m_Board);
    state.start = Utf8(DateText(m_Bar->m_startDatePicker->GetValue()));
    state.end = Utf8(DateText(m_Bar->m_endDatePicker->GetValue()));
    return wxString::FromUTF8(HistoryPanelTexts::FormatPriceHistoryState(state));
}

bool PriceHistory2::SetParam(const wxString& param)
{
    // The state is loaded at once through ShowStock. True is returned even for a state without a
    // stock, which changes nothing.
    const HistoryPanelTexts::PriceHistoryState state = HistoryPanelTexts::ParsePriceHistoryState(Utf8(param));
    ShowStock(wxString::FromUTF8(state.stock), wxString::FromUTF8(state.board),
              wxString::FromUTF8(state.start), wxString::FromUTF8(state.end));
    return true;
}

void PriceHistory2::OnEraseBackground(wxEraseEvent& event)
{
    wxDC* dc = event.GetDC();
    if (dc == nullptr)
        return;
    dc->SetBrush(wxBrush(GetBackgroundColour()));
    // The transparent pen leaves out the outline, so the whole client area gets the background
    // colour.
    dc->SetPen(*wxTRANSPARENT_PEN);
    dc->DrawRectangle(GetClientRect());
}
