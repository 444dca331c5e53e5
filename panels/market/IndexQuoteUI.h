#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class UltimateGrid;
class wxBitmapButton;

/// Layout of the index board: the export button at the right of the top
/// row ("EXPORT-TO-EXCEL.png" beside the program; no picture when the file
/// is missing), the grid "m_Grid" below it taking the rest. The button
/// reaches OnExport, the refresh timer OnRefreshTimer; both skip by default.
/// The timer is not started here. The destructor stops the timer and unbinds
/// what the constructor bound. GUI thread only.
class IndexQuoteUI : public CustomPanel
{
public:
    IndexQuoteUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                 const wxString& name = wxPanelNameStr);
    ~IndexQuoteUI() override;

    wxBitmapButton* m_ExportButton = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnExport(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
};
