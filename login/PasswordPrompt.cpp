/*
 * Implements the two buttons of the password prompts: one runs the forced change dialog and ends
 * the prompt with its code, the other dismisses the prompt.
 */
#include "login/PasswordPrompt.h"

#include "login/PasswordDialog.h"

template <typename Layout>
void PasswordPrompt<Layout>::OnChangeClick(wxCommandEvent& /*event*/)
{
    // Declared outside the block so that the code outlives the child dialog, which is destroyed
    // before its parent prompt ends.
    int code = wxID_CANCEL;
    {
        PasswordDialog change(this, m_Servers, m_Session, true);
        change.CentreOnParent();
        code = change.ShowPrompt();
    }
    this->EndWith(code);
}

template <typename Layout>
void PasswordPrompt<Layout>::OnCloseClick(wxCommandEvent& /*event*/)
{
    this->Dismiss();
}

// The method bodies are visible only here, so each layout in use needs its explicit instantiation
// for other sources to link.
template class PasswordPrompt<PasswordAlmostExpiredDlgUI>;
template class PasswordPrompt<PasswordExpiredDlgUI>;
template class PasswordPrompt<NewUserPasswordPromptUI>;
