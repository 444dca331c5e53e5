#pragma once

#include <string>

#include "panels/market/core/TextFilterRowView.h"

/// The regional index board's rows: the world indices of one region, or of
/// every region under "All".
///
/// A row whose region is empty or holds a blank ("Latin America") is shown
/// only when the filter names it exactly, never under "All": such regions
/// are not among the board's choices, and a saved layout can still name one.
/// Comparisons are case-sensitive. Threads as TextFilterRowView.
class RegIndexRowView : public TextFilterRowView
{
public:
    static constexpr const char* AllRegions = "All";

    explicit RegIndexRowView(int reserve = 2000);

    /// The region rows are filtered by from the next rebuild on.
    void SetRegion(const std::string& region) { SetFilterText(region); }
    std::string GetRegion() const { return GetFilterText(); }

    /// Whether a row of region `region` passes the filter `filter`.
    static bool RegionPasses(const std::string& region, const std::string& filter);

protected:
    /// RegionPasses on the row's region. Inside a rebuild, under the table's lock.
    bool RowPassesFilters(int dataRow, const DataRow& row) override;
};
