#pragma once

#include "login/PasswordPromptUI.h"

class Servers;
class Session;

/// A prompt after a login that asks for a new password. "Ubah" opens the
/// forced change of password (for `session`'s user, through `servers`) and
/// ends the prompt with that dialog's code (wxID_OK after a change); the
/// second button, Esc and the close box end it with wxID_CANCEL. The
/// concerns outlive the prompt. GUI thread only.
template <typename Layout>
class PasswordPrompt : public Layout
{
public:
    PasswordPrompt(wxWindow* parent, const Servers& servers, const Session& session, const wxString& title)
        : Layout(parent, wxID_ANY, title), m_Servers(servers), m_Session(session)
    {
    }

protected:
    void OnChangeClick(wxCommandEvent& event) override;
    void OnCloseClick(wxCommandEvent& event) override;

private:
    const Servers& m_Servers;
    const Session& m_Session;
};

/// Session state 5: the password is about to expire; the login goes on afterwards.
class PasswordAlmostExpiredDlg : public PasswordPrompt<PasswordAlmostExpiredDlgUI>
{
public:
    using PasswordPrompt::PasswordPrompt;
};

/// Session state 6: the password has expired; the user stays at the login.
class PasswordExpiredDlg : public PasswordPrompt<PasswordExpiredDlgUI>
{
public:
    using PasswordPrompt::PasswordPrompt;
};

/// Session state 7: the first login of a new user; the user stays at the login.
class NewUserPasswordPrompt : public PasswordPrompt<NewUserPasswordPromptUI>
{
public:
    using PasswordPrompt::PasswordPrompt;
};
