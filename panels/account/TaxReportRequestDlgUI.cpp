/*
 * Builds the dialog's rows of label and field, then a button row, in one vertical sizer. Text
 * makes the labels and the two read-only values alike, and AddRow gives each row the same
 * proportions, so the fields line up. The button is bound to a private method that calls the
 * virtual OnRequestClick, which lets a derived dialog supply the action without binding anything
 * itself.
 */
#include "panels/account/TaxReportRequestDlgUI.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "panels/account/core/TaxReport.h"
#include "ui/TIKOProAccountCombo.h"

namespace
{
constexpr int kBorder = 2;

wxStaticText* Text(wxWindow* parent, const wxString& label, long style)
{
    auto* text = new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, style);
    // A width of -1 turns wrapping off, so the text stays on one line unless it has line breaks of
    // its own.
    text->Wrap(-1);
    text->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_ACTIVEBORDER));
    return text;
}

/// One row: the label's cell (proportion 1) and the field's cell (proportion 3).
void AddRow(wxBoxSizer& main, wxWindow* parent, const wxString& label, wxWindow* field, int fieldFlags,
            int labelCellFlags = wxALIGN_CENTER_VERTICAL)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* labelCell = new wxBoxSizer(wxHORIZONTAL);
    labelCell->Add(Text(parent, label, wxALIGN_RIGHT), 1, wxALL | wxALIGN_CENTER_VERTICAL, kBorder);
    row->Add(labelCell, 1, labelCellFlags, kBorder);
    auto* fieldCell = new wxBoxSizer(wxHORIZONTAL);
    fieldCell->Add(field, 1, fieldFlags, kBorder);
    // Proportions 1 and 3 split the row: at 400 pixels the label cell gets 100 and the field cell
    // 300, if their minimum sizes allow it.
    row->Add(fieldCell, 3, wxALIGN_CENTER_VERTICAL, kBorder);
    // Every row has proportion 1, so extra height is shared evenly among them and the button row.
    main.Add(row, 1, wxEXPAND, kBorder);
}
} // namespace

// The id argument is unnamed and unused: the window is created with wxID_ANY.
TaxReportRequestDlgUI::TaxReportRequestDlgUI(wxWindow* parent, wxWindowID, const wxString& title,
                                             const wxPoint& pos, const wxSize& size, long style)
    : DialogBase(parent, wxID_ANY, title, pos, size, style)
{
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW));
    auto* main = new wxBoxSizer(wxVERTICAL);

    // The fixed id lets a derived dialog bind the picker's events by AccountId.
    m_AccountCombo = new TIKOProAccountCombo(this, AccountId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                             wxCB_READONLY);
    AddRow(*main, this, "Account ID", m_AccountCombo, wxALL | wxEXPAND);

    m_ReportTypeChoice = new wxChoice(this, wxID_ANY);
    // The table's order becomes the order of the choice, which lets a selection serve as an index
    // into kTaxReportTypes.
    for (const TaxReportType& type : kTaxReportTypes)
        m_ReportTypeChoice->Append(type.choice);
    m_ReportTypeChoice->SetSelection(0);
    AddRow(*main, this, "Report Type", m_ReportTypeChoice, wxALL, wxEXPAND);

    m_YearChoice = new wxChoice(this, wxID_ANY);
    m_YearChoice->SetSelection(0);
    AddRow(*main, this, "Year", m_YearChoice, wxALL);

    // Name and address stay empty until a derived dialog fills them for a picked account.
    m_NameValue = Text(this, wxEmptyString, 0);
    AddRow(*main, this, "Name", m_NameValue, wxALL | wxALIGN_CENTER_VERTICAL);
    m_EmailValue = Text(this, wxEmptyString, 0);
    AddRow(*main, this, "Email", m_EmailValue, wxALL | wxALIGN_CENTER_VERTICAL);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_RequestButton = new wxButton(this, wxID_ANY, "Request");
    buttonRow->Add(m_RequestButton, 1, wxALL, kBorder);
    main->Add(buttonRow, 1, wxEXPAND, kBorder);

    SetSizer(main);
    Layout();
    main->Fit(this);

    m_RequestButton->Bind(wxEVT_BUTTON, &TaxReportRequestDlgUI::OnRequestButton, this);
}

TaxReportRequestDlgUI::~TaxReportRequestDlgUI()
{
    // Unbind needs the same event, method and object as Bind to find the handler. The button still
    // exists here, since child windows are destroyed later by the base class.
    m_RequestButton->Unbind(wxEVT_BUTTON, &TaxReportRequestDlgUI::OnRequestButton, this);
}
