/*
 * Turns the window's saved state into bracketed text and back; both directions go through the six
 * fields in the same fixed order, which is all that tells one field from another.
 */
#include "panels/account/core/PnlState.h"

#include <array>

std::string PnlState::Format() const
{
    std::string text;
    for (const std::string* field : {&account, &stock, &start, &end, &outSettings, &inOutSettings})
        text += "[" + *field + "]";
    return text;
}

PnlState PnlState::Parse(const std::string& text)
{
    PnlState state;
    // Must list the fields in the order Format writes them.
    const std::array<std::string*, 6> fields{&state.account, &state.stock,       &state.start,
                                             &state.end,     &state.outSettings, &state.inOutSettings};
    std::size_t position = 0;
    for (std::string* field : fields)
    {
        const std::size_t open = text.find('[', position);
        if (open == std::string::npos)
            break;
        const std::size_t close = text.find(']', open + 1);
        if (close == std::string::npos)
            break;
        *field = text.substr(open + 1, close - open - 1);
        // Continues past the closing bracket; "[A][B" gives account "A" and leaves the stock
        // empty.
        position = close + 1;
    }
    return state;
}
