#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

/// Reads the date-time texts of the broker's web services; invalid
/// (wxDefaultDateTime) when the text does not parse.
///
/// - "...Z" (optionally with a fraction, "2024-01-31T09:15:00.250Z"): the
///   date and time as local wall-clock time, plus the fraction's milliseconds;
///   the "Z" is not applied as a zone.
/// - no "T": the free-form date-time parse.
/// - "...+HH:MM" (offset from position 19): the instant, shifted so that it
///   reads in local time as the wall-clock time of UTC+7 (exchange time).
/// - otherwise "YYYY-MM-DDTHH:MM:SS" as local time.
/// Pure function; any thread.
wxDateTime ParseISODateTime(const wxString& text);
