/*
 * Works out the six-month limits the two date pickers set for each other and builds the export's
 * sheet names. EndRange and StartRange give the days on offer, and Clamp pulls a date into such a
 * range. In a sheet name the prefix and dates keep their full length, and only the stock code is
 * shortened.
 */
#include "panels/account/core/PnlPeriod.h"

#include <cstdio>
#include <string_view>

namespace
{
const wxDateSpan& SixMonths()
{
    // wxDateTime clamps a day the target month lacks to its last day.
    static const wxDateSpan months = wxDateSpan::Months(6);
    return months;
}

std::string DayDigits(const wxDateTime& day)
{
    // The date getters need a valid date; eight zeros keep the name's width without one.
    if (!day.IsValid())
        return "00000000";
    char digits[40];
    // wxDateTime counts months from 0, hence the + 1: January is 0 and prints as 01.
    std::snprintf(digits, sizeof digits, "%04d%02d%02d", day.GetYear(), static_cast<int>(day.GetMonth()) + 1,
                  static_cast<int>(day.GetDay()));
    return digits;
}
} // namespace

PnlPeriod::Range PnlPeriod::EndRange(const wxDateTime& start)
{
    return {start, start + SixMonths()};
}

PnlPeriod::Range PnlPeriod::StartRange(const wxDateTime& end)
{
    return {end - SixMonths(), end};
}

wxDateTime PnlPeriod::Clamp(const wxDateTime& day, const Range& range)
{
    // Validity is tested before the comparisons, which need valid dates. An invalid day becomes
    // the first day of the range.
    if (!day.IsValid() || day.IsEarlierThan(range.first))
        return range.first;
    return day.IsLaterThan(range.last) ? range.last : day;
}

std::string PnlPeriod::SheetName(PnlReply::Page page, const std::string& stock, const wxDateTime& start,
                                 const wxDateTime& end)
{
    const std::string prefix = page == PnlReply::Page::Out ? "Out_" : "InOut_";
    // Appended: g++ 12's optimiser warns falsely on a literal in front of a
    // temporary string.
    std::string dates = "_";
    dates += DayDigits(start);
    dates += '_';
    dates += DayDigits(end);
    if (stock.empty())
        return prefix + "All" + dates;
    // The dates part takes 18 characters, which leaves 31 - 4 - 18 = 9 for the code after "Out_"
    // and 7 after "InOut_". The replacement below is one character for one, so the length still
    // holds.
    std::string code = stock.substr(0, kMaxSheetName - prefix.size() - dates.size());
    for (char& c : code)
    {
        if (std::string_view("[]:*?/\\'").find(c) != std::string_view::npos)
            c = '_';
    }
    return prefix + code + dates;
}
