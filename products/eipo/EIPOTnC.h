#pragma once

#include <wx/frame.h>

class wxHtmlLinkEvent;
class wxHtmlWindow;

/// The terms and conditions of e-IPO ordering: a resizable window over the
/// order dialog that shows the service's HTML page (the opener sets it on
/// m_Html). It takes input while its dialog is modal, and goes with it. A
/// link on the page opens in the browser (web links only), never in the
/// window. GUI thread only.
class EIPOTnC : public wxFrame
{
public:
    /// id and style are not used: the default frame style with tab traversal.
    EIPOTnC(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    ~EIPOTnC() override;

    wxHtmlWindow* m_Html = nullptr;

private:
    void OnLinkClicked(wxHtmlLinkEvent& event);
};
