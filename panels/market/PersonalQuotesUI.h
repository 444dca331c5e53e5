#pragma once

#include <memory>

#include <wx/menu.h>
#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class ReferenceData;
class TIKOProComboEvent;
class TIKOProStockCombo;
class UltimateGrid;
class wxBitmapButton;
class wxGridEvent;
class wxStaticText;

/// Layout of the watch-list window: the stock picker (1000), the list's
/// name in white and six icon buttons ("Open List", "Save List", "Save List
/// As...", "Export to XLSX", "Delete List", "Clear List") on the top row,
/// the grid below; the menu "&Delete Stock" (1004) and the timers 1001,
/// 1002 and 1003, never started here. A right press on the panel itself
/// pops the menu up at the pointer. Every control and timer reaches a
/// virtual handler that skips. The
/// destructor stops the timers and unbinds what the constructor bound. The
/// picker reads `reference` and `accounts`, which outlive the layout. GUI
/// thread only.
class PersonalQuotesUI : public CustomPanel
{
public:
    static constexpr int StockPickerId = 1000;
    static constexpr int RefreshTimerId = 1001;
    static constexpr int ClearMarksTimerId = 1002;
    static constexpr int WorkerTimerId = 1003;
    static constexpr int DeleteStockId = 1004;

    PersonalQuotesUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = wxTAB_TRAVERSAL, const wxString& name = wxEmptyString);
    ~PersonalQuotesUI() override;

    TIKOProStockCombo* m_StockPicker = nullptr;
    wxStaticText* m_ListName = nullptr;
    wxBitmapButton* m_OpenButton = nullptr;
    wxBitmapButton* m_SaveButton = nullptr;
    wxBitmapButton* m_SaveAsButton = nullptr;
    wxBitmapButton* m_ExportButton = nullptr;
    wxBitmapButton* m_DeleteButton = nullptr;
    wxBitmapButton* m_ClearButton = nullptr;
    UltimateGrid* m_Grid = nullptr;
    std::unique_ptr<wxMenu> m_Menu;
    wxTimer m_RefreshTimer;
    wxTimer m_ClearMarksTimer;
    wxTimer m_WorkerTimer;

protected:
    virtual void OnStockSelected(TIKOProComboEvent& event);
    virtual void OnCellRightClick(wxGridEvent& event);
    virtual void OnOpenList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSaveListAs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeleteList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearList(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnClearMarksTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnWorkerTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnDeleteStock(wxCommandEvent& event) { event.Skip(); }

private:
    void OnRightDown(wxMouseEvent& event);
};
