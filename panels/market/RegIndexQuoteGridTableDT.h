#pragma once

#include <locale>
#include <string>

#include "ui/CustomGridTableDT.h"

class RegIndexRowView;

/// The regional index board's grid table: the world indices of the region its row view (RegIndexRowView)
/// filters by, initially "All", with room for 2000 rows. GUI thread only, as every grid table.
class RegIndexQuoteGridTableDT : public CustomGridTableDT
{
public:
    explicit RegIndexQuoteGridTableDT(const std::locale& numbers);

    /// The region shown from the next refresh on (case counts).
    void SetRegion(const std::string& region);
    std::string GetRegion() const;
    RegIndexRowView& GetFilterRows();
    const RegIndexRowView& GetFilterRows() const;
};
