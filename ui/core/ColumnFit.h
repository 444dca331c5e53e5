#pragma once

#include <vector>

/// Spreads `total` pixels over columns in proportion to their `widths`: each
/// column but the last gets floor(w * total / sum), computed in single
/// precision as the grid always has; the last takes what remains, so the
/// widths add up to `total` exactly. Returns `widths` unchanged when their
/// sum is not positive.
std::vector<int> FitColumnsProportionally(const std::vector<int>& widths, int total);
