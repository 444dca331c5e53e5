/*
 * Divides a page's width among grid columns in whole pixels. FitColumnsProportionally makes the
 * plain split, and FitColumnsAboveFloors repeats it for the columns not yet held at a floor.
 * ColumnFitWeights keeps the proportions across fits: call Weigh before a fit and Fitted with its
 * result after, or the next Weigh takes the squeezed widths for new weights.
 */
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
    // Rounding down leaves pixels over, which the last column takes: widths 100, 50, 50 into 301
    // give 150, 75 and 301 - 225 = 76.
    for (std::size_t i = 0; i + 1 < widths.size(); ++i)
    {
        const float share =
            static_cast<float>(widths[i]) * static_cast<float>(total) / static_cast<float>(sum);
        fitted[i] = std::max(least, static_cast<int>(std::floor(share)));
        given += fitted[i];
    }
    // The minimum wins over the total here too: widths 1, 1, 98 into 10 with a minimum of 4 give
    // 4, 4, 4, which is 12.
    fitted.back() = std::max(least, total - given);
    return fitted;
}

std::vector<int> FitColumnsAboveFloors(const std::vector<int>& weights, const std::vector<int>& floors,
                                       int total, int minimum)
{
    const int least = std::max(1, minimum);
    const std::size_t count = weights.size();
    std::vector<int> fitted(count, least);
    if (count == 0)
        return fitted;
    std::vector<int> lowest(count, least);
    if (floors.size() == count)
        for (std::size_t i = 0; i < count; ++i)
            lowest[i] = std::max(least, floors[i]);
    // Past this test the floors leave at least one pixel over, so the room shared out below is
    // positive in each round.
    if (std::accumulate(lowest.begin(), lowest.end(), 0) >= total)
        return lowest;
    // Columns held at their floors leave the rest of the page to the others;
    // each round holds at least one more, so it ends within `count` rounds.
    std::vector<bool> held(count, false);
    // Weights 10, 10, 80 with floors 30, 5, 5 into 100: the first shares are 10, 10, 80, so the
    // first column is held at 30; the second round shares 70 as 7 and 63, and the result is 30, 7,
    // 63.
    for (;;)
    {
        std::vector<std::size_t> free;
        std::vector<int> freeWeights;
        int room = total;
        for (std::size_t i = 0; i < count; ++i)
        {
            if (held[i])
            {
                room -= lowest[i];
                continue;
            }
            free.push_back(i);
            freeWeights.push_back(std::max(0, weights[i]));
        }
        if (free.empty())
        {
            // Every column at its floor, which together leave some of the
            // page: the last takes it, as a proportional fit's last does.
            fitted = lowest;
            fitted.back() += room;
            return fitted;
        }
        // When the free weights are all 0 they come back unchanged. That is below any floor, so
        // those columns are all held and the next round ends in the empty case.
        const std::vector<int> shares = FitColumnsProportionally(freeWeights, room, least);
        bool heldMore = false;
        for (std::size_t k = 0; k < free.size(); ++k)
        {
            if (shares[k] < lowest[free[k]])
            {
                held[free[k]] = true;
                heldMore = true;
            }
        }
        // Shares worked out before a column was held are too large for the room now left, so they
        // are dropped and computed again.
        if (heldMore)
            continue;
        for (std::size_t i = 0; i < count; ++i)
            fitted[i] = lowest[i];
        for (std::size_t k = 0; k < free.size(); ++k)
            fitted[free[k]] = shares[k];
        return fitted;
    }
}

std::vector<int> ColumnFitWeights::Weigh(const std::vector<int>& columns, const std::vector<int>& current)
{
    std::vector<int> weights;
    weights.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size() && i < current.size(); ++i)
    {
        const auto column = static_cast<std::size_t>(columns[i]);
        if (column >= m_Weights.size())
        {
            // Both vectors grow together, so one bound test covers the two of them.
            m_Weights.resize(column + 1, 0);
            m_Fitted.resize(column + 1, 0);
        }
        // Set by anything but the last fit (or never fitted): its own width.
        if (m_Fitted[column] != current[i] || m_Weights[column] <= 0)
            m_Weights[column] = current[i];
        weights.push_back(m_Weights[column]);
    }
    return weights;
}

void ColumnFitWeights::Fitted(const std::vector<int>& columns, const std::vector<int>& widths)
{
    for (std::size_t i = 0; i < columns.size() && i < widths.size(); ++i)
    {
        const auto column = static_cast<std::size_t>(columns[i]);
        if (column >= m_Fitted.size())
        {
            m_Weights.resize(column + 1, 0);
            m_Fitted.resize(column + 1, 0);
        }
        // The weight stays as it was: a column weighing 200 and squeezed to 80 still weighs 200 at
        // the next Weigh, provided its width is still 80.
        m_Fitted[column] = widths[i];
    }
}
