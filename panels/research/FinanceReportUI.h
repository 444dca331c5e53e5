#pragma once

#include <wx/timer.h>

#include "ui/CustomPanel.h"

class Accounts;
class BoardPanel;
class ReferenceData;
class UltimateGrid;
class wxChoice;

/// Layout of "Fin Report": a row with the period choice ("3m", "6m", "9m",
/// "12m", "auto", "every"; "every" selected) and the filter bar, over the
/// grid host "m_Grid".
///
/// The period choice and the refresh timer (1001) reach virtual handlers
/// that skip; the destructor unbinds what the constructor bound. The filter
/// bar's pickers read `reference` and `accounts`, which outlive the panel.
/// GUI thread only.
class FinanceReportUI : public CustomPanel
{
public:
    static constexpr int RefreshTimerId = 1001;

    FinanceReportUI(wxWindow* parent, ReferenceData& reference, Accounts& accounts, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxTAB_TRAVERSAL, const wxString& name = wxEmptyString);
    ~FinanceReportUI() override;

    wxChoice* m_PeriodChoice = nullptr;
    BoardPanel* m_BoardPanel = nullptr;
    UltimateGrid* m_Grid = nullptr;
    wxTimer m_RefreshTimer;

protected:
    virtual void OnPeriodChoice(wxCommandEvent& event) { event.Skip(); }
    virtual void OnRefreshTimer(wxTimerEvent& event) { event.Skip(); }
};
