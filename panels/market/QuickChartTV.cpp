/*
 * Sets up the quick chart as window type 39 with polling off, and sets the view up after each page
 * load.
 */
#include "panels/market/QuickChartTV.h"

#include <wx/webview.h>

QuickChartTV::QuickChartTV(wxWindow* parent, const ChartSite& site)
    : QuickChart(parent, site, 39, ChartPages::Page::QuickChartTV, false)
{
}

void QuickChartTV::OnPageLoaded(wxWebViewEvent& event)
{
    if (wxWebView* view = GetWebView(); view != nullptr && view->GetNativeBackend() != nullptr)
    {
        view->EnableContextMenu(true);
        view->EnableAccessToDevTools(false);
    }
    event.Skip();
}

void QuickChartTV::ConnectWebView(wxWebView& view)
{
    // The base version is not called, so none of its bindings apply here.
    view.Bind(wxEVT_WEBVIEW_LOADED, &QuickChartTV::OnPageLoaded, this);
}
