#include "transport/ParseISODateTime.h"

namespace
{
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

int Digit(wxUniChar c)
{
    return static_cast<int>(c.GetValue() - '0');
}

/// The milliseconds of the fraction after the first ".": its first three
/// digits, so ".5" is 500 ms and ".250" 250 ms; further digits are below the
/// resolution of wxDateTime and dropped.
int FractionMilliseconds(const wxString& text)
{
    const int dot = text.Find('.');
    if (dot == wxNOT_FOUND)
        return 0;
    int ms = 0;
    int scale = 100;
    for (auto it = text.begin() + dot + 1; it != text.end() && IsDigit(*it); ++it)
    {
        ms += Digit(*it) * scale;
        scale /= 10;
    }
    return ms;
}

/// Reads "sHH:MM" (s: "-" west of UTC, any other character east) into
/// minutes; false when the text is too short or a field is not two digits.
bool ReadOffsetMinutes(const wxString& offset, int& minutes)
{
    if (offset.length() < 6)
        return false;
    for (const std::size_t i : {1u, 2u, 4u, 5u})
    {
        if (!IsDigit(offset[i]))
            return false;
    }
    const int hours = Digit(offset[1]) * 10 + Digit(offset[2]);
    const int mins = Digit(offset[4]) * 10 + Digit(offset[5]);
    minutes = (offset[0] == '-' ? -1 : 1) * (hours * 60 + mins);
    return true;
}
} // namespace

wxDateTime ParseISODateTime(const wxString& text)
{
    wxDateTime result;
    if (text.Contains("Z"))
    {
        wxString::const_iterator end;
        if (!result.ParseFormat(text, "%Y-%m-%dT%H:%M:%S", &end))
            return wxDefaultDateTime;
        return result + wxTimeSpan::Milliseconds(FractionMilliseconds(text));
    }
    if (!text.Contains("T"))
    {
        wxString::const_iterator end;
        if (!result.ParseDateTime(text, &end))
            return wxDefaultDateTime;
        return result;
    }
    if (text.Contains("+"))
    {
        int offsetMinutes = 0;
        if (!result.ParseISOCombined(text.Left(19), 'T') || !ReadOffsetMinutes(text.Mid(19), offsetMinutes))
            return wxDefaultDateTime;
        result.MakeFromUTC();
        result -= wxTimeSpan::Minutes(offsetMinutes);
        return result.ToTimezone(wxDateTime::GMT7);
    }
    if (!result.ParseISOCombined(text, 'T'))
        return wxDefaultDateTime;
    return result;
}
