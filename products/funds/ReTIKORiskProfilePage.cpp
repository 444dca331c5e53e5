/*
 * Shows one question with its options as a single radio group and reads the choice back from the
 * buttons themselves, so no separate copy of the answer is kept. A hidden, preselected button
 * leads the group, so that no visible option starts out chosen.
 */
#include "products/funds/ReTIKORiskProfilePage.h"

#include <wx/control.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "products/funds/core/FundRiskQuestions.h"
#include "ui/core/Utf8.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReTIKORiskProfilePage, wxPanel);

namespace
{
constexpr int kRiskProfileOptionBorder = 5;

/// A button of the group with `text` as it is, '&' included (no mnemonics).
wxRadioButton* RiskProfileOption(wxWindow* page, const std::string& text, long style)
{
    // "A & B" is stored as "A && B" and drawn as "A & B"; GetLabelText undoes the escaping when
    // the choice is read.
    return new wxRadioButton(page, wxID_ANY, wxControl::EscapeMnemonics(wxString::FromUTF8(text)),
                             wxDefaultPosition, wxDefaultSize, style);
}
} // namespace

ReTIKORiskProfilePage::ReTIKORiskProfilePage(wxWindow* parent, const std::string& id, const std::string& text,
                                             const std::vector<std::string>& options)
    : ReTIKORiskProfilePageUI(parent, wxDefaultPosition, wxSize(-1, -1), wxEmptyString)
{
    m_questionIdLabel->SetLabelText(wxString::FromUTF8(id));
    m_questionLabel->SetLabelText(wxString::FromUTF8(text));
    // Must be created before the options: wxRB_GROUP opens the group, and the buttons made after
    // it without that style join it.
    wxRadioButton* placeholder = RiskProfileOption(this, FundRiskQuestions::Placeholder, wxRB_GROUP);
    placeholder->SetValue(true);
    placeholder->Hide();
    m_optionsSizer->Add(placeholder, 0, wxALL, kRiskProfileOptionBorder);
    for (const std::string& option : options)
        m_optionsSizer->Add(RiskProfileOption(this, option, 0), 0, wxALL, kRiskProfileOptionBorder);
    Fit();
    Layout();
}

std::string ReTIKORiskProfilePage::GetQuestionId() const
{
    return m_questionIdLabel != nullptr ? Utf8(m_questionIdLabel->GetLabelText()) : std::string();
}

// A group has at most one button set, so the first match is the choice. Until the customer picks,
// that is the placeholder's text.
std::string ReTIKORiskProfilePage::GetChosenLabel() const
{
    for (const wxWindow* child : GetChildren())
        if (const auto* option = dynamic_cast<const wxRadioButton*>(child);
            option != nullptr && option->GetValue())
            return Utf8(option->GetLabelText());
    return std::string();
}

bool ReTIKORiskProfilePage::IsAnswered() const
{
    const std::string chosen = GetChosenLabel();
    return !chosen.empty() && FundRiskQuestions::IsAnswer(chosen);
}
