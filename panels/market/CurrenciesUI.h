#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class UltimateGrid;
class wxChoice;
class wxStaticText;

/// Layout of the currency board: "Base:" and the base choice ("IDR", "USD";
/// the first selected) on the top row, the grid "m_Grid" below it taking the
/// rest. The choice reaches OnBaseChoice, the refresh timer OnRefreshTimer; both
/// skip by default. The timer is not started here. The destructor stops the
/// timer and unbinds what the constructor bound. GUI thread only.
class CurrenciesUI : public CustomPanel
{
public:
    CurrenciesUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);
    ~CurrenciesUI() override;

    wxStaticText* m_BaseLabel = nullptr;
    wxChoice* m_BaseChoice = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnBaseChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
};
