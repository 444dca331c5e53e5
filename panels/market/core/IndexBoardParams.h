#pragma once

#include <span>
#include <string>

/// The state texts the index, regional index and currency boards save in a
/// workspace layout, taken apart again on restore. Headless.
namespace IndexBoardParams
{
/// The grid's settings: what follows the first "[" up to the next "]" (to
/// the end when none follows); empty when there is no "[".
std::string GridSettings(const std::string& param);
/// The regional board's region: the text before the first "[" (all of it
/// when there is none); "All" when that is empty.
std::string Region(const std::string& param);
/// The currency board's base: the text itself; "IDR" when it is empty.
std::string Base(const std::string& param);
/// The position of the item equal to `text` without regard to (ASCII)
/// case; -1 when none is.
int FindChoiceIgnoringCase(std::span<const std::string> items, const std::string& text);
} // namespace IndexBoardParams
