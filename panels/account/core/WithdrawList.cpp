/*
 * Holds the withdrawal list's small text rules: which status can be cancelled, how an export is
 * named and how a saved state is split.
 */
#include "panels/account/core/WithdrawList.h"

#include <algorithm>
#include <cctype>

#include <cstdio>

bool WithdrawList::IsCancellable(const std::string& status)
{
    std::string upper = status;
    // The character goes in as unsigned char because toupper is undefined for negative values
    // other than EOF, which a plain char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "OPEN";
}

WithdrawList::ExportNames WithdrawList::ExportNamesOf(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d_%02d_%02d", year, month, day);
    const std::string date = text;
    return {"WDList_" + date + ".xlsx", date};
}

WithdrawList::Param WithdrawList::ReadParam(const std::string& text)
{
    const std::size_t open = text.find('[');
    if (open == std::string::npos)
        return {text, {}};
    const std::size_t close = text.find(']', open + 1);
    // Text after the "]" is dropped, and a missing "]" takes everything to the end: "A1[x]y" and
    // "A1[x" both give "A1" and "x".
    return {text.substr(0, open),
            text.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1)};
}
