#pragma once

class GridRowView;

/// A column's own summary (summary type 8). The panel that creates it keeps
/// it alive as long as its table; the table never owns it.
class CustomGridSummary
{
public:
    CustomGridSummary() = default;
    virtual ~CustomGridSummary() = default;
    CustomGridSummary(const CustomGridSummary&) = delete;
    CustomGridSummary& operator=(const CustomGridSummary&) = delete;

    /// Worker, inside a rebuild and under the bound table's lock: reads the
    /// rows just chosen (GridRowView::GetStagingRows) and writes the summary
    /// of `column` with GridRowView::SetSummaryValue. Base: nothing.
    virtual void Compute(GridRowView& /*rows*/, int /*column*/) {}
};
