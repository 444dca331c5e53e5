#pragma once

#include <vector>

#include "products/funds/QuestionaireWizardUI.h"
#include "products/funds/core/FundOrderBodies.h"
#include "products/funds/core/FundRiskQuestions.h"

class ReTIKORiskProfilePage;

/// The risk-profile questionnaire a customer without a fund investor
/// account answers: one page per question, in order, each holding a
/// ReTIKORiskProfilePage. Next and Finish are refused, with "Silakan pilih
/// salah satu pilihan di bawah", while the page shown has no answer; Back
/// is always allowed. It keeps nothing of its own: the answers are read
/// from the pages. GUI thread only.
class QuestionaireWizard : public QuestionaireWizardUI
{
public:
    explicit QuestionaireWizard(wxWindow* parent);

    /// A page for `question` after the others.
    void AddQuestion(const FundRiskQuestions::Question& question);
    /// Fits the wizard to its largest page and chains the pages in order.
    void ChainPages();
    /// Runs the wizard modally through ModalPrompt from the first page; true
    /// when it was finished, false when cancelled, closed or without pages.
    bool Run();
    /// The answered pages' {question id, chosen label}, in page order.
    std::vector<FundOrderBodies::RiskAnswer> GetAnswers() const;

    /// The first child of `page` that is a ReTIKORiskProfilePage; nullptr for none.
    static ReTIKORiskProfilePage* FindQuestion(const wxWindow* page);

protected:
    void OnWizardPageChanging(wxWizardEvent& event) override;
};
