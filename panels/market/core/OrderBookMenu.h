#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class OrderBookLadder;

/// The ladder cell a popup-menu command acts on.
struct LadderMenuCell
{
    int row = -1;
    int col = -1;
    bool bidSide = false;
};

/// The cell under the recorded right click. `x` and `y` are the click in the
/// grid window's visible coordinates; the scroll offset makes them unscrolled,
/// and the label sizes are taken off before `colAt` and `rowAt` (the grid's
/// own position-to-cell lookups, -1 for none) are asked. Nothing outside
/// columns 0 to 5 or above the first row.
std::optional<LadderMenuCell> LadderCellAtClick(int x, int y, int scrollX, int scrollY, int rowLabelWidth,
                                                int colLabelHeight, const std::function<int(int)>& colAt,
                                                const std::function<int(int)>& rowAt);

/// The order queue's parameter for a menu cell of the ladder bound to topic
/// `key` ("OB." + code + "." + board): code.board.B.price for the bid side,
/// code.board.O.price for the offer side. Nothing when the cell shows no
/// level (price 0).
std::optional<std::string> OrderQueueParamAt(std::string_view key, const OrderBookLadder& ladder,
                                             const LadderMenuCell& cell);
