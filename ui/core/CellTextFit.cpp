#include "ui/core/CellTextFit.h"

namespace
{
/// What stands among a figure's digits: grouping and decimal marks, the
/// parentheses and percent sign of a change, blanks.
bool IsFigureMark(wxUniChar c)
{
    return c == '.' || c == ',' || c == '%' || c == '(' || c == ')' || c == ' ';
}

/// What stands among the digits of a date or a time.
bool IsDateMark(wxUniChar c)
{
    return c == '-' || c == '/' || c == ':' || c == '.' || c == ',' || c == ' ';
}

bool IsCodeCharacter(wxUniChar c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
           c == '.' || c == '/' || c == '_';
}

bool IsAmountUnit(wxUniChar c)
{
    return c == 'K' || c == 'M' || c == 'B' || c == 'T' || c == 'Q';
}
} // namespace

bool IsFigureText(const wxString& text)
{
    bool digit = false;
    const std::size_t length = text.length();
    for (std::size_t i = 0; i < length; ++i)
    {
        const wxUniChar c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (IsAmountUnit(c) && digit && i + 1 == length)
            continue;
        // A sign before the digits; a dash between them makes a date or a range.
        else if ((c == '-' || c == '+') && !digit)
            continue;
        else if (!IsFigureMark(c))
            return false;
    }
    return digit;
}

bool ShowsOnlyWhole(const wxString& text)
{
    if (IsFigureText(text))
        return true;
    bool digit = false;
    bool dateOrTime = true;
    bool code = true;
    for (const wxUniChar c : text)
    {
        if (c >= '0' && c <= '9')
        {
            digit = true;
            continue;
        }
        dateOrTime = dateOrTime && IsDateMark(c);
        code = code && IsCodeCharacter(c);
        if (!dateOrTime && !code)
            return false;
    }
    return digit;
}

FittedText FitTextToRoom(const wxString& text, int width, int room, const TextWidthOf& measure)
{
    if (width <= room)
        return {text, true};
    if (ShowsOnlyWhole(text))
    {
        // Any digit left out would show another value: none shows.
        wxString mark = kFigureOverflowMark;
        while (mark.length() > 1 && measure(mark) > room)
            mark.RemoveLast();
        return {mark, false};
    }
    // The longest start that fits beside the ellipsis, found by halving: the
    // start is measured alone (a cell's text is mostly placed from a font's
    // glyph table, the ellipsis never is) and the pair checked once.
    const int ellipsis = measure(kTextEllipsis);
    std::size_t low = 0;
    std::size_t high = text.length();
    while (low < high)
    {
        const std::size_t middle = (low + high + 1) / 2;
        if (measure(text.Left(middle)) + ellipsis <= room)
            low = middle;
        else
            high = middle - 1;
    }
    wxString start = text.Left(low);
    start.Trim(true);
    wxString shown = start + kTextEllipsis;
    // Kerning between the start and the ellipsis may take a pixel or two more.
    while (!start.empty() && measure(shown) > room)
    {
        start.RemoveLast();
        start.Trim(true);
        shown = start + kTextEllipsis;
    }
    return {shown, false};
}
