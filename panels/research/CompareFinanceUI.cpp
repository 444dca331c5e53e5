/*
 * Builds the controls from top to bottom: title box, quarter and year with the Go button,
 * separator, page row and grid. The page row is left without pages, and m_PageSizer is kept as a
 * member so that the derived panel can add them. Go and the refresh timer are bound to virtual
 * handlers, which a derived class overrides.
 */
#include "panels/research/CompareFinanceUI.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/UltimateGrid.h"

CompareFinanceUI::CompareFinanceUI(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style, const wxString& name)
    : CustomPanel(parent, id, pos, size, style, name), m_RefreshTimer(this, RefreshTimerId)
{
    auto* column = new wxBoxSizer(wxVERTICAL);

    auto* titleRow = new wxBoxSizer(wxHORIZONTAL);
    auto* titleBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    // The parent is the static box and not the panel, as wxWidgets advises for controls placed
    // inside a wxStaticBoxSizer.
    m_CompareLabel = new wxStaticText(titleBox->GetStaticBox(), wxID_ANY, "Compare Stock", wxDefaultPosition,
                                      wxDefaultSize, wxALIGN_CENTER_HORIZONTAL);
    titleBox->Add(m_CompareLabel, 1, wxEXPAND, 0);
    // The border of 5 has no effect without a side flag such as wxALL; the same holds for the
    // other items here that name no side.
    titleRow->Add(titleBox, 1, wxEXPAND, 5);
    column->Add(titleRow, 0, wxEXPAND, 5);

    auto* periodRow = new wxBoxSizer(wxHORIZONTAL);
    auto* periodBox = new wxStaticBoxSizer(wxHORIZONTAL, this, wxEmptyString);
    wxWindow* box = periodBox->GetStaticBox();
    const wxString quarters[] = {"3 Months", "6 Months", "9 Months", "12 Months"};
    // The 4 must match the length of the array. The order matters too, since the derived panel
    // passes the selected index on to form the period.
    m_PeriodChoice = new wxChoice(box, wxID_ANY, wxDefaultPosition, wxDefaultSize, 4, quarters);
    m_PeriodChoice->SetSelection(0);
    periodBox->Add(m_PeriodChoice, 0, wxALL | wxALIGN_CENTER_VERTICAL, 0);
    auto* yearRow = new wxBoxSizer(wxHORIZONTAL);
    m_YearLabel =
        new wxStaticText(box, wxID_ANY, "Year", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTER_HORIZONTAL);
    yearRow->Add(m_YearLabel, 0, wxALL, 5);
    m_YearText = new wxTextCtrl(box, wxID_ANY, wxEmptyString);
    m_YearText->SetMinSize(wxSize(60, 19));
    yearRow->Add(m_YearText, 0, wxALIGN_CENTER_VERTICAL, 5);
    m_GoButton = new wxButton(box, wxID_ANY, "Go");
    m_GoButton->SetMinSize(wxSize(60, 23));
    yearRow->Add(m_GoButton, 0, 0, 5);
    periodBox->Add(yearRow, 0, wxALIGN_CENTER_VERTICAL, 5);
    periodRow->Add(periodBox, 0, wxEXPAND, 5);
    column->Add(periodRow, 0, wxEXPAND, 0);

    auto* separatorRow = new wxBoxSizer(wxHORIZONTAL);
    m_Separator = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL);
    separatorRow->Add(m_Separator, 1, wxEXPAND | wxALL, 1);
    column->Add(separatorRow, 0, wxEXPAND, 5);

    m_PageSizer = new wxBoxSizer(wxHORIZONTAL);
    m_PageSizer->AddStretchSpacer(2);
    // Proportion 0 keeps the page row at the height its pages need, and the grid below, with
    // proportion 1, takes the height left over.
    column->Add(m_PageSizer, 0, wxEXPAND, 5);

    m_Grid = new UltimateGrid(this, wxID_ANY);
    m_Grid->SetName("m_Grid");
    column->Add(m_Grid, 1, wxEXPAND | wxALL, 5);
    SetSizer(column);
    Layout();

    m_GoButton->Bind(wxEVT_BUTTON, &CompareFinanceUI::OnGo, this);
    // Bound with the timer's id, so a timer with another id does not reach this handler.
    Bind(wxEVT_TIMER, &CompareFinanceUI::OnRefreshTimer, this, RefreshTimerId);
}

CompareFinanceUI::~CompareFinanceUI()
{
    // The timer stops before its handler is unbound. The button is a child window and is destroyed
    // later by the base class, so it can still be used here.
    m_RefreshTimer.Stop();
    m_GoButton->Unbind(wxEVT_BUTTON, &CompareFinanceUI::OnGo, this);
    Unbind(wxEVT_TIMER, &CompareFinanceUI::OnRefreshTimer, this, RefreshTimerId);
}
