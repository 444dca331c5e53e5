/*
 * Holds the matching rules of the board's column filters, as functions of a filter value and a
 * cell's text. Each rule first lets its own pass-all word through and then compares bytes: some
 * demand equality, the index rule seeks one terminated name, and the notations rule seeks each
 * code separately.
 */
#include "panels/market/core/StockQuoteFilters.h"

#include <string>

bool StockQuoteBoardFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteTradeBoardFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteSectorFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteSubSectorFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool StockQuoteIndexFilter::Passes(std::string_view value, std::string_view cell)
{
    if (PassesAll(value))
        return true;
    // The added '#' ends the name: "AB" becomes "AB#", which is not found in "ABC#".
    std::string pattern(value);
    pattern += '#';
    return cell.find(pattern) != std::string_view::npos;
}

bool StockQuoteSpecialNotationsFilter::Passes(std::string_view value, std::string_view cell)
{
    if (PassesAll(value))
        return true;
    std::size_t start = 0;
    while (start < value.size())
    {
        std::size_t end = value.find(' ', start);
        if (end == std::string_view::npos)
            end = value.size();
        // Two blanks in a row, or a leading one, give an empty token, which is skipped rather than
        // counted as a miss.
        const std::string_view token = value.substr(start, end - start);
        if (!token.empty() && cell.find(token) == std::string_view::npos)
            return false;
        start = end + 1;
    }
    return true;
}
