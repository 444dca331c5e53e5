#pragma once

#include <functional>

#include <wx/string.h>

/// Whether `text` reads as a figure: digits with grouping and decimal marks,
/// a sign before them, parentheses, a percent sign, spaces, and one unit
/// letter of an abbreviated amount (K, M, B, T, Q) at its end; at least one
/// digit. A date or a time ("2026-12-25", "09:15:30") is no figure.
bool IsFigureText(const wxString& text);

/// Whether a cut start of `text` would read as another value, so that it
/// shows whole or not at all: a figure (cut at a group boundary it still
/// looks whole and reads a thousand times smaller); a date, a time or both
/// ("25/12/2026", "04:08:12", "2026-12-25 10:00"; "25/12/202" is another
/// date); a code of letters and digits without blanks ("0088E010",
/// "E810001"; "0088E" is another account's start). At least one digit.
bool ShowsOnlyWhole(const wxString& text);

/// What a cell, label or box shows of a text too wide for its room.
struct FittedText
{
    wxString text;
    /// The text is the whole of what it was given.
    bool whole = true;
};

/// The mark a figure too wide for its room shows instead of its digits.
inline const wxString kFigureOverflowMark = "###";
/// What ends a text too wide for its room ("…").
inline const wxString kTextEllipsis = wxString::FromUTF8("\xE2\x80\xA6");

/// Measures a text's width in pixels, as it will be drawn.
using TextWidthOf = std::function<int(const wxString&)>;

/// What of `text` (`width` pixels wide as drawn) fits into `room` pixels:
/// - the text itself when it fits;
/// - for a text that shows only whole (ShowsOnlyWhole), the overflow mark,
///   or as many of its "#" as fit, one at least;
/// - for any other text, its longest start that fits with the ellipsis after
///   it, blanks before the ellipsis dropped; the ellipsis alone at least.
/// `measure` is asked only when the text does not fit. Any thread; the
/// measure's own rules apply.
FittedText FitTextToRoom(const wxString& text, int width, int room, const TextWidthOf& measure);
