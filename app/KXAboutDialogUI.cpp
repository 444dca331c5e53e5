/*
 * Builds the window tree from nested box sizers and leaves logo and text empty for a derived class
 * to fill through the protected members. The main sizer is kept as a member so that the dialog can
 * be fitted again once the contents change.
 */
#include "app/KXAboutDialogUI.h"

#include <wx/button.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

KXAboutDialogUI::KXAboutDialogUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                 const wxSize& size)
    : DialogBase(parent, id, title, pos, size, wxDEFAULT_DIALOG_STYLE)
{
    m_MainSizer = new wxBoxSizer(wxVERTICAL);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    auto* logoSizer = new wxBoxSizer(wxHORIZONTAL);
    m_Logo = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(251, 251), 0);
    logoSizer->Add(m_Logo, 0, wxALIGN_CENTER_VERTICAL, 0);
    top->Add(logoSizer, 0, wxEXPAND, 0);
    auto* textSizer = new wxBoxSizer(wxHORIZONTAL);
    m_Text = new wxRichTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(320, 135),
                                wxRE_MULTILINE | wxRE_READONLY);
    textSizer->Add(m_Text, 1, wxEXPAND, 0);
    top->Add(textSizer, 1, wxEXPAND, 0);
    // Proportion 1 here and on the text hands spare space to the text, while the logo keeps its
    // width.
    m_MainSizer->Add(top, 1, wxEXPAND, 0);

    auto* bottom = new wxBoxSizer(wxVERTICAL);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // No handler is bound in this class: the standard id is what makes the button end the dialog.
    m_OK = new wxButton(this, wxID_OK, _("OK"));
    buttons->Add(m_OK, 0, wxALL, 5);
    bottom->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    m_MainSizer->Add(bottom, 0, wxEXPAND, 0);

    SetSizer(m_MainSizer);
    m_MainSizer->Fit(this);
    Layout();
    Centre(wxBOTH);
}
