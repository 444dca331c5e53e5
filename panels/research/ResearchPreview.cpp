#include "panels/research/ResearchPreview.h"

#include "ui/core/WebLink.h"

ResearchPreview::ResearchPreview(wxWindow* parent, wxWindowID id, const wxString& name)
    : wxHtmlWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO, name)
{
}

bool ResearchPreview::SetPage(const wxString& source)
{
    m_Source = source;
    return wxHtmlWindow::SetPage(source);
}

wxHtmlOpeningStatus ResearchPreview::OnOpeningURL(wxHtmlURLType /*type*/, const wxString& /*url*/,
                                                  wxString* /*redirect*/) const
{
    // The notes come from the chart host: a "file:" image could make the
    // preview read any local file (or a device that never ends).
    return wxHTML_BLOCK;
}

void ResearchPreview::OnLinkClicked(const wxHtmlLinkInfo& link)
{
    OpenWebLink(link.GetHref().utf8_string());
}
