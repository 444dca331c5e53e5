/*
 * Builds a chart page's address and the web view that shows it. NewChartWebView picks the back end
 * first, which may show a message, then creates the view and sets its certificate rule.
 */
#include "panels/market/ChartSite.h"

#include <wx/msgdlg.h>
#include <wx/webview.h>

#include "platform/gtk/WebViewTls.h"
#include "ui/ModalPrompt.h"

std::string ChartSite::Address(ChartPages::Page page, const std::string& randomId) const
{
    // Calling an empty std::function throws, so an unset sessionId is passed on as an empty id.
    return ChartPages::PageAddress(page, host, sessionId ? sessionId() : std::string(), randomId);
}

wxString ChooseWebViewBackend(wxWindow* parent)
{
    if (wxWebView::IsBackendAvailable(wxWebViewBackendWebKit))
        return wxWebViewBackendWebKit;
    ModalPrompt::ShowMessage(
        "Microsoft Webview2 is not installed or detected. Chart performance will not be optimal",
        wxMessageBoxCaptionStr, wxOK | wxCENTRE, parent);
    return wxWebViewBackendDefault;
}

wxWebView* NewChartWebView(wxWindow* parent, const ChartSite& site, const std::string& address,
                           const wxSize& size)
{
    const wxString backend = ChooseWebViewBackend(parent);
    wxWebView* view =
        wxWebView::New(parent, wxID_ANY, wxString::FromUTF8(address), wxDefaultPosition, size, backend);
    // The load's certificate failure comes through the event loop, so the
    // rule is in place before it can.
    if (view != nullptr)
        AllowBundleCertificates(*view, site.host, site.caBundle);
    // Null when no view could be created; otherwise the parent window owns it.
    return view;
}
