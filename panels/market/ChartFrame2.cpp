/*
 * Passes the beta page and its title to ChartFrame's protected constructor.
 */
#include "panels/market/ChartFrame2.h"

ChartFrame2::ChartFrame2(const ChartSite& site)
    : ChartFrame(site, "Technical Chart (Beta)", ChartPages::Page::TechnicalChartBeta)
{
}
