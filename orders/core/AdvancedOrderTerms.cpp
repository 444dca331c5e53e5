/*
 * Builds the terms page from an embedded byte array, swapping two placeholder marks for escaped
 * link targets in a fresh copy on each call.
 */
#include "orders/core/AdvancedOrderTerms.h"

#include <cstddef>

extern const unsigned char advancedOrderTermsPage[];
extern const std::size_t advancedOrderTermsPageSize;

namespace
{
constexpr std::string_view GuidelinesMark = "@TRADING_GUIDELINES_URL@";
constexpr std::string_view ManualMark = "@USER_MANUAL_URL@";

std::string EscapedAttribute(std::string_view value)
{
    std::string escaped;
    escaped.reserve(value.size());
    // One pass over the input never rereads what it has written, so the ampersand that starts an
    // added entity is not escaped a second time.
    for (const char c : value)
    {
        switch (c)
        {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void ReplaceAll(std::string& text, std::string_view mark, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that contains the mark itself
    // cannot make the loop run forever.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
}
} // namespace

std::string AdvancedOrderTerms::Page(std::string_view tradingGuidelinesUrl, std::string_view userManualUrl)
{
    // The explicit size means the array needs no terminating zero.
    std::string page(reinterpret_cast<const char*>(advancedOrderTermsPage), advancedOrderTermsPageSize);
    ReplaceAll(page, GuidelinesMark, EscapedAttribute(tradingGuidelinesUrl));
    ReplaceAll(page, ManualMark, EscapedAttribute(userManualUrl));
    return page;
}
