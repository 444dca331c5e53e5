/*
 * Builds the fixed frame of one question: a row with its number and text, and below it an empty
 * sizer, kept as a member so that option buttons can be added later.
 */
#include "products/funds/ReTIKORiskProfilePageUI.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int kRiskProfilePageBorder = 5;
} // namespace

ReTIKORiskProfilePageUI::ReTIKORiskProfilePageUI(wxWindow* parent, const wxPoint& pos, const wxSize& size,
                                                 const wxString& name)
    : wxPanel(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL, name)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* question = new wxBoxSizer(wxHORIZONTAL);
    m_questionIdLabel = new wxStaticText(this, wxID_ANY, wxString::FromUTF8("1"));
    m_questionIdLabel->Wrap(-1);
    question->Add(m_questionIdLabel, 0, wxALL, kRiskProfilePageBorder);
    m_questionLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_questionLabel->Wrap(-1);
    question->Add(m_questionLabel, 1, wxALL, kRiskProfilePageBorder);
    sizer->Add(question, 0, wxEXPAND, 0);
    m_optionsSizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_optionsSizer, 1, wxEXPAND, 0);
    SetSizer(sizer);
    Layout();
    // The panel is sized here with no text and no options in it, so filling it later calls for a
    // new layout.
    sizer->Fit(this);
}
