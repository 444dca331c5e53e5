/*
 * Turns questions into wizard pages, runs them modally and reads the answers back from the page
 * contents. The caller adds the questions, chains the pages and then runs the wizard; a page added
 * after chaining is linked to none of the others. The page list of the base class is the shared
 * state: it gives the order, the starting page and the answers, so the wizard must still exist
 * when GetAnswers is called.
 */
#include "products/funds/QuestionaireWizard.h"

#include <string>

#include <wx/msgdlg.h>
#include <wx/sizer.h>

#include "products/funds/ReTIKORiskProfilePage.h"
#include "ui/ModalPrompt.h"

QuestionaireWizard::QuestionaireWizard(wxWindow* parent) : QuestionaireWizardUI(parent)
{
    Centre(wxBOTH);
}

void QuestionaireWizard::AddQuestion(const FundRiskQuestions::Question& question)
{
    auto* page = new wxWizardPageSimple(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A direct child of the page, which is how FindQuestion gets it back.
    auto* content = new ReTIKORiskProfilePage(page, question.id, question.text, question.options);
    content->Fit();
    content->Layout();
    sizer->Add(content, 1, wxEXPAND, 0);
    page->SetSizer(sizer);
    sizer->Fit(page);
    page->Layout();
    m_pages.push_back(page);
    // The wizard takes the size of its largest page.
    GetPageAreaSizer()->Add(page, 0, 0, 0);
}

void QuestionaireWizard::ChainPages()
{
    Fit();
    Layout();
    // Each call links both directions, so Back works too: three pages take two links, and a single
    // page takes none.
    for (std::size_t i = 1; i < m_pages.size(); ++i)
        wxWizardPageSimple::Chain(m_pages[i - 1], m_pages[i]);
}

bool QuestionaireWizard::Run()
{
    if (m_pages.empty())
        return false;
    // RunWizard's steps, with the modal loop through ModalPrompt. Marked
    // modal in any case: a wizard run without a loop would destroy itself
    // once finished or cancelled.
    ShowPage(m_pages.front(), true);
    m_wasModal = true;
    return ModalPrompt::ShowModal(*this) == wxID_OK;
}

std::vector<FundOrderBodies::RiskAnswer> QuestionaireWizard::GetAnswers() const
{
    std::vector<FundOrderBodies::RiskAnswer> answers;
    // Unanswered pages are left out, so the result can be shorter than the page list.
    for (const wxWizardPageSimple* page : m_pages)
        if (const ReTIKORiskProfilePage* question = FindQuestion(page);
            question != nullptr && question->IsAnswered())
            answers.emplace_back(question->GetQuestionId(), question->GetChosenLabel());
    return answers;
}

ReTIKORiskProfilePage* QuestionaireWizard::FindQuestion(const wxWindow* page)
{
    if (page == nullptr)
        return nullptr;
    // The class test comes before the static_cast and is what makes that cast valid.
    for (wxWindow* child : page->GetChildren())
        if (child->IsKindOf(wxCLASSINFO(ReTIKORiskProfilePage)))
            return static_cast<ReTIKORiskProfilePage*>(child);
    return nullptr;
}

void QuestionaireWizard::OnWizardPageChanging(wxWizardEvent& event)
{
    // Forward covers Finish too; going back never needs an answer.
    const ReTIKORiskProfilePage* question = event.GetDirection() ? FindQuestion(event.GetPage()) : nullptr;
    if (question != nullptr && !question->IsAnswered())
    {
        ModalPrompt::ShowMessage(wxString::FromUTF8(FundRiskQuestions::Unanswered), wxMessageBoxCaptionStr,
                                 wxOK | wxCENTRE, nullptr);
        // The veto keeps the present page up, and without Skip no further handler sees the event.
        event.Veto();
        return;
    }
    event.Skip();
}
