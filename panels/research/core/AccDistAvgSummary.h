#pragma once

#include "ui/core/CustomGridSummary.h"

class GridRowView;

/// An Acc/Dist grid's average price: the summed whole parts of a value
/// column over those of its volume column, over the rows the grid shows;
/// 0 when the volumes sum to 0 or less. Serves either grid. Worker thread of
/// the grid's rebuild, under the table's lock.
class AccDistAvgSummary : public CustomGridSummary
{
public:
    AccDistAvgSummary(int valueColumn, int volumeColumn) : m_Value(valueColumn), m_Volume(volumeColumn) {}
    void Compute(GridRowView& rows, int column) override;

private:
    int m_Value;
    int m_Volume;
};

/// BVal over BVol.
class AccDistBuyAvgSummary final : public AccDistAvgSummary
{
public:
    AccDistBuyAvgSummary() : AccDistAvgSummary(2, 1) {}
};

/// SVal over SVol.
class AccDistSellAvgSummary final : public AccDistAvgSummary
{
public:
    AccDistSellAvgSummary() : AccDistAvgSummary(5, 4) {}
};
