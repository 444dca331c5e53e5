#pragma once

#include "panels/market/core/ExactTextFilter.h"

/// The board filter of a stock's trade list, on its "Mkt" column: "All"
/// passes every trade, any other value only the trades of that board ("RG",
/// "NG", "TN"). Threads as CustomGridFilter.
class TransDetailBoardFilter : public ExactTextFilter
{
public:
    /// "RG".
    TransDetailBoardFilter() : ExactTextFilter("RG") {}
};
