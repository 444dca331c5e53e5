#pragma once

#include "panels/market/ChartFrame.h"

/// "Technical Chart (Beta)": the chart host's newer technical chart for the
/// login session;
/// otherwise as ChartFrame (its close handler included). GUI thread only.
class ChartFrame2 : public ChartFrame
{
public:
    explicit ChartFrame2(const ChartSite& site);
};
