#include "products/funds/core/FundFilters.h"

#include <algorithm>
#include <string>

namespace
{
std::string FundFilterLower(std::string_view text)
{
    std::string lower(text);
    // Byte by byte and only A-Z: a locale's rules would change the bytes of
    // a UTF-8 name, and the test must give the same verdict on every machine.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}
} // namespace

bool FundNameFilter::Passes(std::string_view value, std::string_view cell)
{
    if (PassesAll(value))
        return true;
    if (value.size() > cell.size())
        return false;
    return FundFilterLower(cell).find(FundFilterLower(value)) != std::string::npos;
}

bool FundTypeFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}

bool ManagementFilter::Passes(std::string_view value, std::string_view cell)
{
    return PassesAll(value) || cell == value;
}
