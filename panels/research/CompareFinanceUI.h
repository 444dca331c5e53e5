#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class UltimateGrid;
class wxBoxSizer;
class wxButton;
class wxChoice;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;

/// Layout of "Fin Compare": "Compare Stock" in a box; a box with the quarter
/// choice ("3 Months" to "12 Months", the first selected), "Year", the year
/// text and "Go"; a separator; the row of the comparison pages
/// (m_PageSizer, a stretch spacer of proportion 2 that the panel follows
/// with its pages); the grid host "m_Grid".
///
/// "Go" and the refresh timer (1000) reach virtual handlers that skip; the
/// destructor unbinds what the constructor bound. GUI thread only.
class CompareFinanceUI : public CustomPanel
{
public:
    static constexpr int RefreshTimerId = 1000;

    CompareFinanceUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL,
                     const wxString& name = wxEmptyString);
    ~CompareFinanceUI() override;

    wxStaticText* m_CompareLabel = nullptr;
    wxChoice* m_PeriodChoice = nullptr;
    wxStaticText* m_YearLabel = nullptr;
    wxTextCtrl* m_YearText = nullptr;
    wxButton* m_GoButton = nullptr;
    wxStaticLine* m_Separator = nullptr;
    wxBoxSizer* m_PageSizer = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnGo(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
};
