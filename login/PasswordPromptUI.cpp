/*
 * Builds the prompts that urge a user to change the password. The base constructor creates the
 * message and two buttons and binds them to virtual handlers; the three derived classes differ
 * only in the message and the second button's label, which they pass up. Clicks therefore take the
 * same path in each prompt.
 */
#include "login/PasswordPromptUI.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace
{
constexpr int PromptGap = 10;
} // namespace

PasswordPromptUI::PasswordPromptUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style, const wxString& message,
                                   const wxString& secondLabel)
    : DialogBase(parent, id, title, pos, size, style)
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    // The style centres the lines of the text against one another, while the sizer flag below
    // centres the control as a whole. Without auto-resizing, a later change of label would keep
    // the control's size.
    m_Message = new wxStaticText(this, wxID_ANY, message, wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    main->Add(m_Message, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2 * PromptGap);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_ChangeButton = new wxButton(this, wxID_ANY, "Ubah");
    m_CloseButton = new wxButton(this, wxID_ANY, secondLabel);
    // Equal stretch spacers on both sides keep the pair of buttons in the middle at any width.
    buttons->AddStretchSpacer();
    buttons->Add(m_ChangeButton, 0, wxRIGHT, PromptGap);
    buttons->Add(m_CloseButton);
    buttons->AddStretchSpacer();
    main->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * PromptGap);
    SetSizerAndFit(main);

    // Both buttons have generated ids, so each handler is bound on its own button instead of by id
    // on the dialog.
    m_ChangeButton->Bind(wxEVT_BUTTON, &PasswordPromptUI::OnChangeClick, this);
    m_CloseButton->Bind(wxEVT_BUTTON, &PasswordPromptUI::OnCloseClick, this);
}

// The buttons are children of this window and are deleted only by the base destructor, so the
// pointers are still valid here.
PasswordPromptUI::~PasswordPromptUI()
{
    m_ChangeButton->Unbind(wxEVT_BUTTON, &PasswordPromptUI::OnChangeClick, this);
    m_CloseButton->Unbind(wxEVT_BUTTON, &PasswordPromptUI::OnCloseClick, this);
}

// The texts go up as constructor arguments because a virtual call made in the base constructor
// would not reach this class. The line break in the message is fixed by hand and so helps to set
// the width of the dialog.
PasswordAlmostExpiredDlgUI::PasswordAlmostExpiredDlgUI(wxWindow* parent, wxWindowID id, const wxString& title,
                                                       const wxPoint& pos, const wxSize& size, long style)
    : PasswordPromptUI(parent, id, title, pos, size, style,
                       "Password Anda hampir kadaluarsa, mohon untuk segera\n"
                       "mengubahnya sebelum Akun anda diblokir!!",
                       "Nanti")
{
}

// Here the second button reads "Keluar" (exit) instead of "Nanti" (later), as the change cannot be
// put off.
PasswordExpiredDlgUI::PasswordExpiredDlgUI(wxWindow* parent, wxWindowID id, const wxString& title,
                                           const wxPoint& pos, const wxSize& size, long style)
    : PasswordPromptUI(parent, id, title, pos, size, style,
                       "Password Anda telah kadaluarsa, Anda harus segera mengubahnya\n"
                       "sebelum bisa masuk ke TIKO!!",
                       "Keluar")
{
}

// Shares the "Keluar" label with the expired prompt; only the message differs.
NewUserPasswordPromptUI::NewUserPasswordPromptUI(wxWindow* parent, wxWindowID id, const wxString& title,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : PasswordPromptUI(parent, id, title, pos, size, style,
                       "Selamat Datang di TIKO, Untuk keamanan dan kenyamanan bertransaksi \n"
                       "silakan mengubah Password Anda",
                       "Keluar")
{
}
