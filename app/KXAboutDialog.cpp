#include "app/KXAboutDialog.h"

#include <wx/button.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "settings/AboutText.h"

void KXAboutDialog::SetAboutText(const wxString& text)
{
    m_Text->SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    m_Text->Clear();
    m_Text->BeginSuppressUndo();
    m_Text->BeginParagraphSpacing(5, 5);

    m_Text->BeginFontSize(16);
    m_Text->BeginBold();
    m_Text->WriteText(AboutProductName);
    m_Text->WriteText(AboutVersion);
    m_Text->Newline();
    m_Text->EndBold();
    m_Text->EndFontSize();

    m_Text->BeginFontSize(10);
    // The rich text starts a paragraph at each line feed; the carriage
    // returns before them would show as stray characters.
    wxString lines = text;
    lines.Replace("\r\n", "\n");
    m_Text->WriteText(lines);
    m_Text->Newline();
    m_Text->EndFontSize();

    m_Text->EndParagraphSpacing();
    m_Text->EndSuppressUndo();

    Layout();
    m_MainSizer->Fit(this);
    m_OK->SetFocus();
}

void KXAboutDialog::SetLogo(const wxBitmap& logo)
{
    m_Logo->SetBitmap(logo);
}
