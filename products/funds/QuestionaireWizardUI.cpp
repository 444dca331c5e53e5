/*
 * Creates the wizard window and ties its four wizard events to virtual handlers for as long as the
 * object lives.
 */
#include "products/funds/QuestionaireWizardUI.h"

QuestionaireWizardUI::QuestionaireWizardUI(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxBitmap& bitmap, const wxPoint& pos, long style)
{
    // The window has to exist before it can be given size hints or centred.
    Create(parent, id, title, bitmap, pos, style);
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    Centre(wxBOTH);
    BindHandlers(true);
}

QuestionaireWizardUI::~QuestionaireWizardUI()
{
    BindHandlers(false);
    m_pages.clear();
}

void QuestionaireWizardUI::BindHandlers(bool bind)
{
    if (bind)
    {
        // The member pointers name virtual methods, so a derived class's override is the one
        // called.
        Bind(wxEVT_WIZARD_CANCEL, &QuestionaireWizardUI::OnWizardCancel, this);
        Bind(wxEVT_WIZARD_FINISHED, &QuestionaireWizardUI::OnWizardFinished, this);
        Bind(wxEVT_WIZARD_PAGE_CHANGED, &QuestionaireWizardUI::OnWizardPageChanged, this);
        Bind(wxEVT_WIZARD_PAGE_CHANGING, &QuestionaireWizardUI::OnWizardPageChanging, this);
        return;
    }
    // Unbind finds a handler only by the same event, method and object, so this list must mirror
    // the one above.
    Unbind(wxEVT_WIZARD_CANCEL, &QuestionaireWizardUI::OnWizardCancel, this);
    Unbind(wxEVT_WIZARD_FINISHED, &QuestionaireWizardUI::OnWizardFinished, this);
    Unbind(wxEVT_WIZARD_PAGE_CHANGED, &QuestionaireWizardUI::OnWizardPageChanged, this);
    Unbind(wxEVT_WIZARD_PAGE_CHANGING, &QuestionaireWizardUI::OnWizardPageChanging, this);
}
