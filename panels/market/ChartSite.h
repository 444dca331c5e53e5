#pragma once

#include <functional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "panels/market/core/ChartPages.h"

class wxWebView;
class wxWindow;

/// Where the chart windows and quick charts find their pages, and what they
/// need to open them: the chart host (from the ChartServer setting, with
/// its port), the CA bundle the program trusts ("CABundle", empty: the
/// system's store) and the login session's id, read when a page is opened.
struct ChartSite
{
    std::string host;
    std::string caBundle;
    std::function<std::string()> sessionId;

    /// The address of `page` on the host; `randomId` for the quick charts.
    /// It carries the session id: never log it.
    std::string Address(ChartPages::Page page, const std::string& randomId = {}) const;
};

/// The web view back end the charts use: WebKit, this build's preferred one,
/// when it is there; otherwise "Microsoft Webview2 is not installed or
/// detected. Chart performance will not be optimal" is shown over `parent`
/// and the toolkit's default is used.
wxString ChooseWebViewBackend(wxWindow* parent);

/// A web view child of `parent` at `size` that opens `address` on the back
/// end ChooseWebViewBackend gives, trusting the site's CA bundle for the
/// chart host (its pages are served with a certificate of that authority).
wxWebView* NewChartWebView(wxWindow* parent, const ChartSite& site, const std::string& address,
                           const wxSize& size);
