/*
 * Takes the boards' saved texts apart and finds a saved choice in a list again. GridSettings and
 * Region read the two halves of one text, "Asia[x]" giving "x" and "Asia", so both must split at
 * the same first "[".
 */
#include "panels/market/core/IndexBoardParams.h"

#include <algorithm>
#include <cctype>

namespace IndexBoardParams
{
std::string GridSettings(const std::string& param)
{
    const std::size_t open = param.find('[');
    if (open == std::string::npos)
        return {};
    const std::size_t close = param.find(']', open + 1);
    // In "Asia[x=1]" the brackets stand at 4 and 8, so 8 - 4 - 1 = 3 characters are taken.
    return param.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
}

std::string Region(const std::string& param)
{
    std::string region = param.substr(0, param.find('['));
    if (region.empty())
        region = "All";
    return region;
}

std::string Base(const std::string& param)
{
    return param.empty() ? std::string("IDR") : param;
}

int FindChoiceIgnoringCase(std::span<const std::string> items, const std::string& text)
{
    // Takes an unsigned char because std::tolower is undefined for negative values, which a plain
    // char above 127 can have.
    const auto lower = [](unsigned char c)
    {
        return std::tolower(c);
    };
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        const std::string& item = items[i];
        // The sizes are compared first, since std::equal reads as many characters of the text as
        // the item has.
        if (item.size() == text.size() && std::equal(item.begin(), item.end(), text.begin(),
                                                     [&](char a, char b) {
                                                         return lower(static_cast<unsigned char>(a)) ==
                                                                lower(static_cast<unsigned char>(b));
                                                     }))
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace IndexBoardParams
