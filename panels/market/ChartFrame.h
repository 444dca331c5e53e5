#pragma once

#include <wx/frame.h>

#include "panels/market/ChartSite.h"

class wxCloseEvent;
class wxWebView;

/// "Technical Chart": a top-level window the size of the screen showing the
/// chart host's technical chart for the login session. The main window
/// opens at most one, keeps its pointer and forgets it when the window is
/// destroyed; the window saves nothing. The page's "wx" messages are not
/// handled. GUI thread only.
class ChartFrame : public wxFrame
{
public:
    explicit ChartFrame(const ChartSite& site);

    /// The close event: the close goes on, and the default handling destroys the window.
    void OnClose(wxCloseEvent& event);

    wxWebView* GetWebView() const { return m_WebView; }

protected:
    /// The window of `title` showing `page`: ChartFrame2 and ChartFrame3.
    ChartFrame(const ChartSite& site, const wxString& title, ChartPages::Page page);

private:
    wxWebView* m_WebView = nullptr;
};
