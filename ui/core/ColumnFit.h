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

/// Fits columns to `total` pixels as FitColumnsProportionally does, unless
/// that takes a column below its floor (a label's width, at most the
/// column's own): then the widths come back unchanged, and the grid scrolls
/// sideways rather than cut a label or, to keep the labels, the cells. A fit
/// of its own result gives it again, so fitting on every size event never
/// ratchets the columns down.
std::vector<int> FitColumnsAboveFloors(const std::vector<int>& widths, const std::vector<int>& floors,
                                       int total, int minimum = 1);
