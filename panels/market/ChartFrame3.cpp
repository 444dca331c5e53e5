/*
 * Opens the TradingView page through ChartFrame, then sets the view's options if one exists.
 */
#include "panels/market/ChartFrame3.h"

#include <wx/webview.h>

ChartFrame3::ChartFrame3(const ChartSite& site)
    : ChartFrame(site, "Trading View", ChartPages::Page::TradingView)
{
    if (wxWebView* view = GetWebView())
    {
        view->EnableContextMenu(true);
        view->EnableAccessToDevTools(false);
    }
}
