#include "login/PasswordPrompt.h"

#include "login/PasswordDialog.h"
#include "ui/ModalPrompt.h"

template <typename Layout>
void PasswordPrompt<Layout>::OnChangeClick(wxCommandEvent& /*event*/)
{
    int code = wxID_CANCEL;
    {
        PasswordDialog change(this, true);
        change.CentreOnParent();
        code = ModalPrompt::ShowModal(change);
    }
    ModalPrompt::EndDialog(*this, code);
}

template <typename Layout>
void PasswordPrompt<Layout>::OnCloseClick(wxCommandEvent& /*event*/)
{
    ModalPrompt::EndDialog(*this, wxID_CANCEL);
}

template class PasswordPrompt<PasswordAlmostExpiredDlgUI>;
template class PasswordPrompt<PasswordExpiredDlgUI>;
template class PasswordPrompt<NewUserPasswordPromptUI>;
