#pragma once

#include <vector>

#include <wx/wizard.h>

/// Layout of the risk-profile questionnaire: a wizard without title or
/// bitmap, at the default place and dialog style, centred, and the list of
/// its pages in their order. The pages are the wizard's child windows and go
/// with it; the list only names them. Its four events reach virtual handlers
/// that let them go on; the destructor unbinds them. GUI thread only.
class QuestionaireWizardUI : public wxWizard
{
public:
    QuestionaireWizardUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxBitmap& bitmap = wxNullBitmap, const wxPoint& pos = wxDefaultPosition,
                         long style = wxDEFAULT_DIALOG_STYLE);
    ~QuestionaireWizardUI() override;

    std::vector<wxWizardPageSimple*> m_pages;

protected:
    virtual void OnWizardCancel(wxWizardEvent& event) { event.Skip(); }
    virtual void OnWizardFinished(wxWizardEvent& event) { event.Skip(); }
    virtual void OnWizardPageChanged(wxWizardEvent& event) { event.Skip(); }
    virtual void OnWizardPageChanging(wxWizardEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
