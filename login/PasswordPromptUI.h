#pragma once

#include "ui/DialogBase.h"

class wxButton;
class wxStaticText;

/// The layout shared by the three prompts that ask for a new password after a
/// login: a centred message above two centred buttons, "Ubah" and a second
/// one. Every event goes to a virtual handler that by default skips it.
class PasswordPromptUI : public DialogBase
{
public:
    ~PasswordPromptUI() override;

protected:
    PasswordPromptUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& message, const wxString& secondLabel);

    virtual void OnChangeClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCloseClick(wxCommandEvent& event) { event.Skip(); }

    wxStaticText* m_Message = nullptr;
    wxButton* m_ChangeButton = nullptr;
    wxButton* m_CloseButton = nullptr;
};

/// The password is about to expire: "Ubah" or "Nanti".
class PasswordAlmostExpiredDlgUI : public PasswordPromptUI
{
public:
    PasswordAlmostExpiredDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY,
                               const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize,
                               long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
};

/// The password has expired: "Ubah" or "Keluar".
class PasswordExpiredDlgUI : public PasswordPromptUI
{
public:
    PasswordExpiredDlgUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
};

/// The first login of a new user: "Ubah" or "Keluar".
class NewUserPasswordPromptUI : public PasswordPromptUI
{
public:
    NewUserPasswordPromptUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = wxEmptyString,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
};
