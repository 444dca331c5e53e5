/*
 * Checks the texts typed into the queue windows and converts between a queue key and its parts.
 * CheckView passes the price through ParseWholeNumber before joining the key, while SplitKey only
 * cuts at the dots and checks none of the parts.
 */
#include "panels/market/core/OrderQueueInput.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace OrderQueueInput
{
std::optional<std::int64_t> ParseWholeNumber(std::string_view text)
{
    const bool sign = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = sign ? text.substr(1) : text;
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars reads a "-" but no "+": a plus is skipped, a minus kept.
    const std::string_view number = text.front() == '-' ? text : digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A number beyond 64 bits fails here through `error`: 9223372036854775808 is one too large and
    // gives nothing.
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

ViewCheck CheckView(std::string_view stock, std::string_view board, std::string_view side,
                    std::string_view price)
{
    ViewCheck check;
    // The stock is tested first, so when both inputs are bad the error is Stock. The key stays
    // empty on either error.
    if (stock.empty())
    {
        check.error = ViewError::Stock;
        return check;
    }
    const std::optional<std::int64_t> number = ParseWholeNumber(price);
    if (!number)
    {
        check.error = ViewError::Price;
        return check;
    }
    check.key = std::string(stock) + "." + std::string(board.empty() ? "RG" : board) + "." +
                std::string(side.empty() ? "B" : side) + "." + std::to_string(*number);
    return check;
}

KeyParts SplitKey(std::string_view key)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // `start` may equal the size, so a closing dot still yields its empty part: "A.RG." gives "A",
    // "RG" and "".
    while (parts.size() < 4 && start <= key.size())
    {
        const std::size_t dot = key.find('.', start);
        const std::size_t end = dot == std::string_view::npos ? key.size() : dot;
        parts.emplace_back(key.substr(start, end - start));
        if (dot == std::string_view::npos)
            break;
        start = dot + 1;
    }
    // Fills a short key up with empty strings, so the four indexes below exist.
    parts.resize(4);
    return {parts[0], parts[1], parts[2], parts[3]};
}
} // namespace OrderQueueInput
