#pragma once

#include <wx/html/htmlwin.h>

/// The preview of a research article: its notes (downloaded HTML) shown as
/// they are, without opening anything they name. Images and other
/// resources the notes refer to are not loaded (not even local files), and a
/// clicked link never loads in place: an http or https one goes to the
/// browser through OpenWebLink, any other is ignored. GUI thread only.
class ResearchPreview : public wxHtmlWindow
{
public:
    ResearchPreview(wxWindow* parent, wxWindowID id, const wxString& name);

    /// Shows `source` and keeps it (GetSource).
    bool SetPage(const wxString& source) override;
    /// The text last given to SetPage.
    const wxString& GetSource() const { return m_Source; }

    wxHtmlOpeningStatus OnOpeningURL(wxHtmlURLType type, const wxString& url,
                                     wxString* redirect) const override;
    void OnLinkClicked(const wxHtmlLinkInfo& link) override;

private:
    wxString m_Source;
};
