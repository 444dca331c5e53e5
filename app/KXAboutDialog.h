#pragma once

#include "app/KXAboutDialogUI.h"

class wxBitmap;

/// The about box: the product title with its version in large bold type,
/// then the text it is given (the connection in use and the broker's
/// contact block, MakeAboutText) in a fixed-width font. OK has the focus.
/// GUI thread only.
class KXAboutDialog : public KXAboutDialogUI
{
public:
    using KXAboutDialogUI::KXAboutDialogUI;

    /// Writes the title line and `text` (CR LF line ends) into the text box,
    /// fits the dialog to it and focuses OK.
    void SetAboutText(const wxString& text);
    /// The picture beside the text.
    void SetLogo(const wxBitmap& logo);
};
