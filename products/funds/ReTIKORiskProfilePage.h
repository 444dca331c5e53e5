#pragma once

#include <string>
#include <vector>

#include <wx/object.h>

#include "products/funds/ReTIKORiskProfilePageUI.h"

/// One question of the risk-profile questionnaire, the child of its wizard
/// page that the wizard finds by its class ("ReTIKORiskProfilePage"). Its
/// option buttons are its own children, in one group that a hidden,
/// selected "Saya belum memilih" starts: while that one is selected the
/// question has no answer, and being hidden it cannot be chosen again.
/// GUI thread only.
class ReTIKORiskProfilePage : public ReTIKORiskProfilePageUI
{
public:
    /// For the class registry: no window.
    ReTIKORiskProfilePage() = default;
    /// Shows question `id` with `text`, the placeholder and one button per
    /// option label, in order, none of them selected.
    ReTIKORiskProfilePage(wxWindow* parent, const std::string& id, const std::string& text,
                          const std::vector<std::string>& options);

    /// The question's id, as its number label shows it.
    std::string GetQuestionId() const;
    /// The label of the first selected option button (the placeholder's
    /// when none has been chosen); "" when none is selected.
    std::string GetChosenLabel() const;
    /// Whether the chosen option answers the question.
    bool IsAnswered() const;

private:
    wxDECLARE_DYNAMIC_CLASS(ReTIKORiskProfilePage);
};
