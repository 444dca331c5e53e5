#pragma once

#include "panels/market/QuickChart.h"

/// "QChartTV" (window type 39): the chart host's TradingView quick chart,
/// docked in the workspace; its page address carries the login session as
/// well as the random id, so it changes with every login. The page's
/// messages are not read and the page is not polled. GUI thread only.
class QuickChartTV : public QuickChart
{
public:
    QuickChartTV(wxWindow* parent, const ChartSite& site);

    /// Each loaded page: the context menu on and the developer tools off
    /// (the back end forgets them between pages).
    void OnPageLoaded(wxWebViewEvent& event);

protected:
    void ConnectWebView(wxWebView& view) override;
};
