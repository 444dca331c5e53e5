/*
 * Writes and reads the watch-list window's saved state, and makes the names used for its export.
 * ParseState reverses FormatState as long as the name holds no "[" and the settings no "]".
 */
#include "panels/market/core/PersonalQuoteTexts.h"

#include <algorithm>

#include <fmt/format.h>

namespace
{
// Compared with the name's size in bytes, so a name in multi-byte characters is cut to fewer
// characters.
constexpr std::size_t kSheetNameLimit = 31;
/// Settings of two characters or fewer ("[]" aside) hold nothing worth loading.
constexpr std::size_t kShortestSettings = 3;
} // namespace

std::string PersonalQuoteTexts::FormatState(std::string_view name, std::string_view settings)
{
    return fmt::format("{}[{}]", name, settings);
}

PersonalQuoteTexts::State PersonalQuoteTexts::ParseState(std::string_view text)
{
    State state;
    const std::size_t open = text.find('[');
    // Without a "[" the whole text is the name, since npos as a length takes everything.
    state.name = std::string(text.substr(0, open));
    if (open == std::string_view::npos)
        return state;
    const std::size_t close = text.find(']', open + 1);
    // "Tech[a=1]" has its brackets at 4 and 8, which leaves the 3 characters "a=1", just enough to
    // load. With no "]" the settings run to the end of the text.
    state.settings =
        std::string(text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
    state.loadSettings = state.settings.size() >= kShortestSettings;
    return state;
}

std::string PersonalQuoteTexts::ExportName(std::string_view name, int year, int month, int day)
{
    return fmt::format("PersonalQuote_{}_{:04}_{:04}_{:04}.xlsx", name, year, month, day);
}

std::string PersonalQuoteTexts::SheetName(std::string_view name)
{
    std::size_t length = std::min(name.size(), kSheetNameLimit);
    // Never through the middle of a character's bytes.
    while (length < name.size() && length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    std::string sheet(name.substr(0, length));
    for (char& c : sheet)
    {
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos)
            c = '_';
    }
    // Done after the cut, which can leave an apostrophe from inside the name at the end.
    if (!sheet.empty() && sheet.front() == '\'')
        sheet.front() = '_';
    if (!sheet.empty() && sheet.back() == '\'')
        sheet.back() = '_';
    return sheet.empty() ? "Sheet1" : sheet;
}
