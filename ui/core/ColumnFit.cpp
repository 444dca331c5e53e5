#include "ui/core/ColumnFit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<int> FitColumnsProportionally(const std::vector<int>& widths, int total, int minimum)
{
    const int least = std::max(1, minimum);
    const int sum = std::accumulate(widths.begin(), widths.end(), 0);
    if (sum <= 0 || widths.empty())
        return widths;
    std::vector<int> fitted(widths.size());
    int given = 0;
    for (std::size_t i = 0; i + 1 < widths.size(); ++i)
    {
        const float share =
            static_cast<float>(widths[i]) * static_cast<float>(total) / static_cast<float>(sum);
        fitted[i] = std::max(least, static_cast<int>(std::floor(share)));
        given += fitted[i];
    }
    fitted.back() = std::max(least, total - given);
    return fitted;
}

std::vector<int> FitColumnsAboveFloors(const std::vector<int>& widths, const std::vector<int>& floors,
                                       int total, int minimum)
{
    std::vector<int> fitted = FitColumnsProportionally(widths, total, minimum);
    if (floors.size() != widths.size())
        return fitted;
    for (std::size_t i = 0; i < widths.size(); ++i)
    {
        if (fitted[i] < std::min(floors[i], widths[i]))
            return widths;
    }
    return fitted;
}
