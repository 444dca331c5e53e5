#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class UltimateGrid;
class wxChoice;
class wxStaticText;

/// Layout of the regional index board: "Region:" and the region choice ("All", "US", "Asia", "Europe",
/// "Australia", "Future"; the first selected) on the top row, the grid "m_Grid" below it taking the rest. The
/// choice reaches OnRegionChoice, the refresh timer OnRefreshTimer; both skip by default. The timer is not
/// started here. The destructor stops the timer and unbinds what the constructor bound. GUI thread only.
class RegIndexQuoteUI : public CustomPanel
{
public:
    RegIndexQuoteUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                    const wxString& name = wxPanelNameStr);
    ~RegIndexQuoteUI() override;

    wxStaticText* m_RegionLabel = nullptr;
    wxChoice* m_RegionChoice = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnRegionChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
};
