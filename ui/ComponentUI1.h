#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

class UltimateGrid;
class wxBoxSizer;
class wxButton;
class wxDatePickerCtrl;
class wxSearchCtrl;

/// Layout of the searchable list components (Advertisement, BrokActive,
/// OrderTracking, PriceHistory, TransDetail, ...): a tool row over a grid.
///
/// The tool row (a search box with its search button, "Search" and two date
/// pickers without a date) is built hidden; a subclass that wants it shows
/// it. The grid host fills the rest. Timers 1003 and 1004 are never started
/// here. The search box's search and Enter, the button and the two timers
/// reach virtual handlers that skip; the destructor unbinds them before the
/// controls go. Created with the id -1 whatever is passed. GUI thread only.
class ComponentUI1 : public wxPanel
{
public:
    static constexpr int TimerId = 1003;
    static constexpr int Timer2Id = 1004;

    ComponentUI1(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);
    ~ComponentUI1() override;

    /// The hidden tool row and its controls, left to right.
    wxBoxSizer* m_toolSizer = nullptr;
    wxSearchCtrl* m_searchCtrl = nullptr;
    wxButton* m_searchButton = nullptr;
    wxDatePickerCtrl* m_datePicker1 = nullptr;
    wxDatePickerCtrl* m_datePicker2 = nullptr;
    /// The grid host ("ID_GRID1").
    UltimateGrid* m_grid = nullptr;
    wxTimer m_timer;
    wxTimer m_timer2;

protected:
    /// One tick of a repeating refresh: stops m_timer, starts a rebuild of
    /// the grid unless one runs, repaints and starts m_timer again at
    /// `milliseconds`.
    void RefreshGridTick(int milliseconds);

    virtual void OnSearch(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSearchEnter(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSearchButton(wxCommandEvent& event) { event.Skip(); }
    virtual void OnTimer(wxTimerEvent& event) { event.Skip(); }
    virtual void OnTimer2(wxTimerEvent& event) { event.Skip(); }
};
