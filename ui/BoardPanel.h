#pragma once

#include <string>

#include <wx/colour.h>
#include <wx/datetime.h>

#include "ui/BoardPanelUI.h"

/// The filter bar above about twenty panels' grids. It fetches and filters
/// nothing: it remembers the latest value of each filter, recolours its
/// board toggles and queues one BoardPanel...Event (ui/BoardPanelEvents.h)
/// on its parent per user action, with the bar's id and the parent as event
/// object. The values are stored before the event is queued, so the
/// parent's handler reads them at least as new as the event.
///
/// At construction "All" is pressed (board 0), the radio row is hidden with
/// the stock radio on, and the stock picker is enabled. Embedding panels hide
/// what they do not need. A bar without a parent drops its events.
/// GUI thread only.
class BoardPanel : public BoardPanelUI
{
public:
    /// Always a new window id and tab traversal, whatever `id` and `style` say.
    BoardPanel(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr);
    /// A bar of only `parts`: the controls left out are null, and what acts
    /// on them (a stock shown, the dates taken) does nothing.
    BoardPanel(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const BoardPanelParts& parts);
    ~BoardPanel() override;

    /// "Dark", "Material" or any other name for the default look: the bar's
    /// background, the toggles' pressed and released colours and "Go".
    void ApplyTheme(const std::string& skin);
    /// Pressed toggles get m_pressedColour, the others m_releasedColour.
    void UpdateToggleColours();
    /// Presses toggle `board` (0 to 3) alone and recolours; other values do
    /// nothing. Queues no event.
    void SetBoard(int board);
    /// Hides every filter (pickers, toggles, dates, the All/F/D choice, Go and
    /// the radio row, the stock radio on) and shows the export button alone,
    /// for a panel whose bar is only its export.
    void KeepOnlyExport();
    /// Shows a stock chosen by the embedding panel (see the .cpp); queues no event.
    void SetStock(const wxString& code);
    /// Whether the stored dates make a range (both set, the start not after
    /// the end; equal days pass); otherwise tells the user over `parent`
    /// ("Choose dates" or "Start date cannot be later than end date.",
    /// caption "Error") and says no.
    bool CheckDateRange(wxWindow* parent) const;
    /// The end picker offers `start` to `days` days after it; the start
    /// picker `days` days before `end` to `end`. A date the new range moves
    /// is stored as moved (no event).
    void BoundEndDate(const wxDateTime& start, int days);
    void BoundStartDate(const wxDateTime& end, int days);

    /// Selected board: 0 All, 1 RG, 2 NG, 3 TN.
    int m_board = 0;
    /// Selected stock code; empty for all stocks.
    wxString m_stock;
    /// Selected account id.
    wxString m_account;
    /// The dates the pickers held when last chosen or bounded (a typed text
    /// the picker refused leaves them); invalid until then.
    wxDateTime m_startDate;
    wxDateTime m_endDate;
    /// Index of the "All"/"F"/"D" choice.
    int m_fd = 0;
    wxColour m_pressedColour;
    wxColour m_releasedColour;

protected:
    void OnBoardAll(wxCommandEvent& event) override;
    void OnBoardRG(wxCommandEvent& event) override;
    void OnBoardNG(wxCommandEvent& event) override;
    void OnBoardTN(wxCommandEvent& event) override;
    void OnStockPicked(TIKOProComboEvent& event) override;
    void OnAccountPicked(TIKOProComboEvent& event) override;
    void OnStartDateChanged(wxDateEvent& event) override;
    void OnEndDateChanged(wxDateEvent& event) override;
    void OnFDChoice(wxCommandEvent& event) override;
    void OnExport(wxCommandEvent& event) override;
    void OnAllStocksRadio(wxCommandEvent& event) override;
    void OnOneStockRadio(wxCommandEvent& event) override;
    void OnGo(wxCommandEvent& event);

private:
    BoardPanel(wxWindow* parent, ReferenceData& reference, Accounts& accounts, const wxPoint& pos,
               const wxSize& size, const wxString& name, const BoardPanelParts& parts);
    wxToggleButton* Toggle(int board) const;
    /// A toggle clicked: one stays pressed whatever the click did; queues the board.
    void BoardClicked(int board);
    /// Shows "CODE - Name" when the stock list has the code; true when it had.
    bool ShowStock(const wxString& code);
    /// Stores the dates the shown pickers hold, before Go or the export is queued.
    void TakeShownDates();
    /// Queues `event` on the parent with the bar's id and the parent as object.
    void Queue(wxEvent& event);
};
