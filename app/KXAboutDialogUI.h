#pragma once

#include "ui/DialogBase.h"

class wxButton;
class wxRichTextCtrl;
class wxStaticBitmap;

/// Layout of the about box: the 251 x 251 logo on the left, the read-only
/// rich text beside it, and the OK button (wxID_OK, which ends it with OK)
/// centred underneath. Fitted to its contents and centred.
class KXAboutDialogUI : public DialogBase
{
public:
    KXAboutDialogUI(wxWindow* parent, wxWindowID id, const wxString& title,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

protected:
    wxBoxSizer* m_MainSizer;
    wxStaticBitmap* m_Logo;
    wxRichTextCtrl* m_Text;
    wxButton* m_OK;
};
