#pragma once

/// What a grid table reads of the grid that shows it. The grid control
/// implements it; a plain wxGrid does not, and reads as "no summary bar".
class GridViewState
{
public:
    /// Whether the summary bar is shown: the table then reports one extra,
    /// empty row so that the bar does not cover the last data row.
    virtual bool IsSummaryShown() const = 0;

protected:
    ~GridViewState() = default;
};
