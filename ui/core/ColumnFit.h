#pragma once

#include <vector>

/// Spreads `total` pixels over columns in proportion to their `widths`: each
/// column but the last gets floor(w * total / sum), computed in single
/// precision as the grid always has; the last takes what remains, so the
/// widths add up to `total` exactly. No column gets less than `minimum`
/// pixels (at least 1), even when that overruns `total`: a column of 0
/// pixels reads as a hidden one to the toolkit and would never get a share
/// again, and the toolkit ignores a width below its own minimum. Returns
/// `widths` unchanged when their sum is not positive.
std::vector<int> FitColumnsProportionally(const std::vector<int>& widths, int total, int minimum = 1);

/// Fits columns into `total` pixels in proportion to their `weights`, none
/// below its floor (what its label and its figures need; `minimum` at
/// least): a column whose share would fall under its floor gets its floor,
/// and the others share what remains as FitColumnsProportionally shares it.
/// When the floors alone take `total` or more, every column gets its floor
/// and the grid scrolls sideways: a narrow page squeezes the columns to
/// their labels and figures, never further. A pure function of its
/// arguments, so fitting again to the same total changes nothing. Floors of
/// another count than the weights count as `minimum`.
std::vector<int> FitColumnsAboveFloors(const std::vector<int>& weights, const std::vector<int>& floors,
                                       int total, int minimum = 1);

/// The weights a grid fits its columns by: the width each column was last
/// given by anything but a fit (its best fit, the table's or a saved page's
/// width, the user's drag), so that a page narrowed and widened again gets
/// its columns back in their own proportions, however the fits between
/// squeezed them. Columns are by index. Not thread-safe; the grid's thread.
class ColumnFitWeights
{
public:
    /// The weights of `columns` whose widths are `current` now: a column that
    /// still has the width the last fit gave it keeps its weight; any other
    /// weighs its current width.
    std::vector<int> Weigh(const std::vector<int>& columns, const std::vector<int>& current);
    /// Remembers that a fit gave `columns` the `widths`.
    void Fitted(const std::vector<int>& columns, const std::vector<int>& widths);

private:
    std::vector<int> m_Weights; // by column; 0: none known
    std::vector<int> m_Fitted;  // what the last fit gave each column; 0: none
};
