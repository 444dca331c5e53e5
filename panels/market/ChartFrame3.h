#pragma once

#include "panels/market/ChartFrame.h"

/// "Trading View": the chart host's TradingView chart for the login session,
/// with its context menu and without developer tools;
/// otherwise as ChartFrame (its close handler included). GUI thread only.
class ChartFrame3 : public ChartFrame
{
public:
    explicit ChartFrame3(const ChartSite& site);
};
