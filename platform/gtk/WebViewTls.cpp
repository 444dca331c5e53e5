#include "platform/gtk/WebViewTls.h"

#include <dlfcn.h>

#include <memory>

#include <wx/weakref.h>
#include <wx/webview.h>

#include <gio/gio.h>

namespace
{
struct WebViewTlsTrust
{
    /// Null once the view is gone, while WebKit may still be finishing.
    wxWeakRef<wxWebView> view;
    std::string hostName;
    std::string caBundle;
};

/// The host name of `host` ("127.0.0.1:8443", "[::1]:8443", "chart.example").
std::string WebViewTlsHostName(const std::string& host)
{
    if (!host.empty() && host.front() == '[')
    {
        const std::size_t end = host.find(']');
        return end == std::string::npos ? host : host.substr(1, end - 1);
    }
    const std::size_t colon = host.find(':');
    return colon != std::string::npos && host.find(':', colon + 1) == std::string::npos
               ? host.substr(0, colon)
               : host;
}

// The web view's library is loaded by the toolkit's web view already; taking
// its one call from there keeps this helper on the very WebKit (the 4.0 API)
// the views run on.
using AllowForHost = void (*)(gpointer context, GTlsCertificate* certificate, const gchar* host);

AllowForHost WebViewTlsAllowCall()
{
    static const auto call = reinterpret_cast<AllowForHost>(
        dlsym(RTLD_DEFAULT, "webkit_web_context_allow_tls_certificate_for_host"));
    return call;
}

/// True when `certificate` chains to an authority of the PEM file `bundle`
/// and names `hostName` (at `port`).
bool WebViewTlsVerifies(GTlsCertificate* certificate, const std::string& bundle, const std::string& hostName,
                        guint16 port)
{
    GError* error = nullptr;
    GTlsDatabase* database = g_tls_file_database_new(bundle.c_str(), &error);
    if (database == nullptr)
    {
        g_clear_error(&error);
        return false;
    }
    GSocketConnectable* identity = g_network_address_new(hostName.c_str(), port);
    const GTlsCertificateFlags problems =
        g_tls_database_verify_chain(database, certificate, G_TLS_DATABASE_PURPOSE_AUTHENTICATE_SERVER,
                                    identity, nullptr, G_TLS_DATABASE_VERIFY_NONE, nullptr, &error);
    const bool verified = error == nullptr && problems == 0;
    g_clear_error(&error);
    g_object_unref(identity);
    g_object_unref(database);
    return verified;
}

gboolean WebViewTlsOnFailure(GObject* webView, gchar* failingUri, GTlsCertificate* certificate,
                             GTlsCertificateFlags problems, gpointer data)
{
    const auto& trust = *static_cast<const WebViewTlsTrust*>(data);
    if (!trust.view)
        return FALSE;
    // Only an authority the system does not know is forgiven; an expired,
    // misnamed or otherwise bad certificate stays refused whoever signed it.
    if (problems != G_TLS_CERTIFICATE_UNKNOWN_CA || WebViewTlsAllowCall() == nullptr)
        return FALSE;
    GUri* uri = g_uri_parse(failingUri, G_URI_FLAGS_NONE, nullptr);
    if (uri == nullptr)
        return FALSE;
    const char* uriHost = g_uri_get_host(uri);
    const std::string hostName = uriHost != nullptr ? uriHost : "";
    const int port = g_uri_get_port(uri);
    g_uri_unref(uri);
    if (hostName.empty() || g_ascii_strcasecmp(hostName.c_str(), trust.hostName.c_str()) != 0 ||
        !WebViewTlsVerifies(certificate, trust.caBundle, hostName,
                            port > 0 ? static_cast<guint16>(port) : 443))
        return FALSE;

    gpointer context = nullptr;
    g_object_get(webView, "web-context", &context, nullptr);
    if (context == nullptr)
        return FALSE;
    WebViewTlsAllowCall()(context, certificate, hostName.c_str());
    g_object_unref(context);
    // Loaded again once this signal is over: WebKit is still finishing the failed load.
    const wxString again = wxString::FromUTF8(failingUri);
    wxWebView* view = trust.view.get();
    view->CallAfter([view, again] { view->LoadURL(again); });
    return TRUE;
}

void WebViewTlsFree(gpointer data, GClosure* /*closure*/)
{
    delete static_cast<WebViewTlsTrust*>(data);
}
} // namespace

void AllowBundleCertificates(wxWebView& view, const std::string& host, const std::string& caBundle)
{
    auto* webView = static_cast<GObject*>(view.GetNativeBackend());
    if (caBundle.empty() || webView == nullptr || !G_IS_OBJECT(webView))
        return;
    auto trust = std::make_unique<WebViewTlsTrust>();
    trust->view = &view;
    trust->hostName = WebViewTlsHostName(host);
    trust->caBundle = caBundle;
    g_signal_connect_data(webView, "load-failed-with-tls-errors", G_CALLBACK(WebViewTlsOnFailure),
                          trust.release(), WebViewTlsFree, GConnectFlags(0));
}
