/*
 * Builds the dotted keys of market topics and windows and cuts such keys apart again. The builders
 * join their parts without checking them, and the readers find the parts by the position of the
 * dots, so a code or board that holds a dot itself comes back changed.
 */
#include "panels/market/core/MarketKeys.h"

#include <cstdio>

namespace
{

std::string JoinTopicKey(std::string_view prefix, std::string_view code, std::string_view board)
{
    std::string key(prefix);
    key += '.';
    key += code;
    key += '.';
    key += board;
    return key;
}

} // namespace

std::string QuoteTopicKey(std::string_view code, std::string_view board)
{
    return JoinTopicKey("SQ", code, board);
}

std::string OrderBookTopicKey(std::string_view code, std::string_view board)
{
    return JoinTopicKey("OB", code, board);
}

std::string TradeBookTopicKey(std::string_view code, std::string_view board)
{
    return JoinTopicKey("TB", code, board);
}

std::string StockSummaryTopicKey(std::string_view code, std::string_view board)
{
    return JoinTopicKey("STSM", code, board);
}

std::string TradeTopicKey(std::string_view code)
{
    std::string key("T.");
    key += code;
    return key;
}

std::string NegotiatedBookTopicKey(std::string_view code)
{
    std::string key("OBNG.");
    key += code;
    return key;
}

std::string PriceKeyText(double price)
{
    // The longest doubles have over 300 digits; snprintf then cuts the text to 63 characters and
    // still terminates it.
    char text[64];
    std::snprintf(text, sizeof text, "%0.0f", price);
    return text;
}

std::string OrderQueueKey(std::string_view code, std::string_view board, std::string_view side, double price)
{
    std::string key(code);
    key += '.';
    key += board;
    key += '.';
    key += side;
    key += '.';
    // The price is rounded to a whole number, so 980.2 and 979.8 both end the key in "980".
    key += PriceKeyText(price);
    return key;
}

std::string RowKeyOfTopic(std::string_view key)
{
    return TextAfter(key, ".");
}

std::string CodeOfKey(std::string_view key)
{
    // "SQ.ABCD.RG" has its dots at 2 and 7, so 7 - 2 - 1 = 4 characters follow the first one. A
    // key such as "T.ABCD" has a single dot and gives no code.
    const auto first = key.find('.');
    const auto last = key.rfind('.');
    if (first == std::string_view::npos || last == first)
    {
        return {};
    }
    return std::string(key.substr(first + 1, last - first - 1));
}

std::string BoardOfKey(std::string_view key)
{
    const auto last = key.rfind('.');
    return last == std::string_view::npos ? std::string() : std::string(key.substr(last + 1));
}

std::string TextUpToFirstBlank(std::string_view text)
{
    // Without a blank, find returns npos, which substr takes as the whole length.
    return std::string(text.substr(0, text.find(' ')));
}

std::string TextBefore(std::string_view text, std::string_view separator)
{
    return std::string(text.substr(0, text.find(separator)));
}

std::string TextAfter(std::string_view text, std::string_view separator)
{
    // Skips the whole separator, however long. An empty separator is found at 0, so this returns
    // the whole text and TextBefore returns none of it.
    const auto at = text.find(separator);
    return at == std::string_view::npos ? std::string() : std::string(text.substr(at + separator.size()));
}
