#pragma once

#include <string>

#include <wx/datetime.h>

#include "panels/account/core/PnlReply.h"

/// The period of the profit-and-loss window: at most six calendar months,
/// each picker limited by the other's date; and the export's sheet names.
namespace PnlPeriod
{
/// A closed range of days a date picker offers.
struct Range
{
    wxDateTime first;
    wxDateTime last;
};

/// What the end picker offers once the start is `start`: [start, start + 6
/// months], a day past the month's end clamped to it (31 August + 6 months
/// is 28 or 29 February).
Range EndRange(const wxDateTime& start);
/// What the start picker offers once the end is `end`: [end - 6 months, end].
Range StartRange(const wxDateTime& end);

/// `day` moved into `range`: its nearer end when it lies outside.
wxDateTime Clamp(const wxDateTime& day, const Range& range);

/// The longest sheet name a workbook takes.
inline constexpr std::size_t kMaxSheetName = 31;

/// "Out_<stock>_<start>_<end>", "Out_All_...", "InOut_<stock>_..." or
/// "InOut_All_..." with each date as "%04d%02d%02d". A stock code too long
/// for the workbook's 31 characters is cut to fit, and a character a sheet
/// name may not hold becomes "_".
std::string SheetName(PnlReply::Page page, const std::string& stock, const wxDateTime& start,
                      const wxDateTime& end);
} // namespace PnlPeriod
