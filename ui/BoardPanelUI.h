#pragma once

#include <wx/panel.h>

class Accounts;
class CustomButton;
class ReferenceData;
class TIKOProAccountCombo;
class TIKOProComboEvent;
class TIKOProStockCombo;
class wxBitmapButton;
class wxBoxSizer;
class wxChoice;
class wxDateEvent;
class wxDatePickerCtrl;
class wxRadioButton;
class wxToggleButton;

/// The controls of a filter bar that are built. A panel leaves out what it
/// never shows: the pickers and the date pickers are most of what building
/// a bar costs, and a workspace page opening from a file builds many bars.
/// The board toggles and the export button are always built.
struct BoardPanelParts
{
    bool account = true;
    /// The stock picker and its "All"/stock radio pair.
    bool stock = true;
    bool dates = true;
    /// The "All"/"F"/"D" choice.
    bool fd = true;
    bool go = true;

    static constexpr BoardPanelParts All() { return {}; }
    /// The toggles and the export button alone.
    static constexpr BoardPanelParts None() { return {false, false, false, false, false}; }
};

/// Layout of the filter bar: one row, left to right, of the account picker
/// (1000), the "All"/stock radio pair, the stock picker (1001), the board
/// toggles "All", "RG", "NG", "TN", the start and end date pickers, the
/// "All"/"F"/"D" choice, "Go" (1002) and the export button. Every control
/// fills its share of the row and has no border. The controls are public:
/// embedding panels show, hide, enable, preset and read them directly. A
/// control left out of the bar's parts (BoardPanelParts) is null.
///
/// The user's actions reach virtual handlers that skip; "Go" is connected by
/// BoardPanel. The destructor unbinds what the constructor bound. The
/// pickers read the account table of `accounts` and the reference data's
/// stock list (search database and name map), which must outlive the bar.
/// GUI thread only.
class BoardPanelUI : public wxPanel
{
public:
    static constexpr int AccountPickerId = 1000;
    static constexpr int StockPickerId = 1001;
    static constexpr int GoId = 1002;

    BoardPanelUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxTAB_TRAVERSAL, const wxString& name = wxPanelNameStr,
                 const BoardPanelParts& parts = BoardPanelParts::All());
    ~BoardPanelUI() override;

    TIKOProAccountCombo* m_accountCombo = nullptr;
    /// The "All"/stock radio pair's row.
    wxBoxSizer* m_stockModeSizer = nullptr;
    wxRadioButton* m_allStocksRadio = nullptr;
    wxRadioButton* m_oneStockRadio = nullptr;
    TIKOProStockCombo* m_stockCombo = nullptr;
    wxToggleButton* m_boardAll = nullptr;
    wxToggleButton* m_boardRG = nullptr;
    wxToggleButton* m_boardNG = nullptr;
    wxToggleButton* m_boardTN = nullptr;
    wxDatePickerCtrl* m_startDatePicker = nullptr;
    wxDatePickerCtrl* m_endDatePicker = nullptr;
    wxChoice* m_fdChoice = nullptr;
    CustomButton* m_goButton = nullptr;
    wxBitmapButton* m_exportButton = nullptr;

protected:
    virtual void OnBoardAll(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoardRG(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoardNG(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBoardTN(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStockPicked(TIKOProComboEvent& event);
    virtual void OnAccountPicked(TIKOProComboEvent& event);
    virtual void OnStartDateChanged(wxDateEvent& event);
    virtual void OnEndDateChanged(wxDateEvent& event);
    virtual void OnFDChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAllStocksRadio(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOneStockRadio(wxCommandEvent& event) { event.Skip(); }
};
