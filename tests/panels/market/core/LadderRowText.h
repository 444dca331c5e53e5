#pragma once

#include <string>

namespace ladder_row_text
{
/// One row of a ladder (six grid columns) as its cell texts joined by "|".
template <class Ladder>
std::string LadderRowText(const Ladder& ladder, int row)
{
    std::string line;
    for (int c = 0; c < 6; ++c)
    {
        line += ladder.GetLadderCellText(row, c);
        if (c < 5)
            line += '|';
    }
    return line;
}
} // namespace ladder_row_text
