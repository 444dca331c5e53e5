#pragma once

#include <wx/datetime.h>

/// The exchange's today (Jakarta, UTC+7, no daylight saving), the day the
/// simulated broker counts its dates from whatever the machine's zone: a
/// date-time at midnight of that calendar day in the machine's zone, to
/// compare with the dates the program shows.
inline wxDateTime ExchangeToday()
{
    const wxDateTime::Tm parts = wxDateTime::Now().GetTm(wxDateTime::TimeZone(wxDateTime::GMT7));
    return wxDateTime(parts.mday, parts.mon, parts.year);
}
