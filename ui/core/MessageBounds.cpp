#include "ui/core/MessageBounds.h"

#include <algorithm>
#include <vector>

namespace
{
const wxString kCutMark = wxString::FromUTF8("\xE2\x80\xA6");
} // namespace

wxString BoundedMessage(const wxString& text, const MessageBounds& bounds)
{
    const std::size_t size = text.length();
    wxString shown;
    std::size_t leftOut = 0;
    std::size_t lines = 0;
    std::size_t at = 0;
    while (at < size)
    {
        if (lines == bounds.lines || shown.length() >= bounds.length)
        {
            leftOut += size - at;
            break;
        }
        std::size_t end = text.find('\n', at);
        if (end == wxString::npos)
            end = size;
        if (lines > 0)
            shown += '\n';
        const std::size_t room = bounds.length > shown.length() ? bounds.length - shown.length() : 0;
        const std::size_t kept = std::min({end - at, bounds.lineLength, room});
        shown.append(text, at, kept);
        if (kept < end - at)
        {
            shown += kCutMark;
            leftOut += end - at - kept;
        }
        ++lines;
        at = end + 1;
    }
    if (leftOut == 0)
        return text;
    if (!bounds.sayLeftOut)
    {
        if (!shown.EndsWith(kCutMark))
            shown += kCutMark;
        return shown;
    }
    shown += wxString::Format("\n\n[%zu more characters not shown]", leftOut);
    return shown;
}

namespace
{
// The longest start of `word` that fits in `width` with the cut mark after
// it (at least one character, so that a line always moves on).
wxString CutWord(const wxString& word, int width, const std::function<int(const wxString&)>& measure)
{
    std::size_t low = 1;
    std::size_t high = word.length();
    while (low < high)
    {
        const std::size_t middle = (low + high + 1) / 2;
        if (measure(word.Left(middle) + kCutMark) <= width)
            low = middle;
        else
            high = middle - 1;
    }
    return word.Left(low) + kCutMark;
}

// `line` broken between words into lines no wider than `width`, a word
// wider than that on a line of its own and cut at `wordWidth`.
void WrapLine(const wxString& line, int width, int wordWidth,
              const std::function<int(const wxString&)>& measure, std::vector<wxString>& wrapped, bool& cut)
{
    if (measure(line) <= width)
    {
        wrapped.push_back(line);
        return;
    }
    wxString current;
    std::size_t at = 0;
    while (at <= line.length())
    {
        std::size_t end = line.find(' ', at);
        if (end == wxString::npos)
            end = line.length();
        wxString word = line.substr(at, end - at);
        at = end + 1;
        if (measure(word) > wordWidth)
        {
            word = CutWord(word, wordWidth, measure);
            cut = true;
        }
        const wxString joined = current.empty() ? word : current + ' ' + word;
        if (current.empty() || measure(joined) <= width)
        {
            current = joined;
            continue;
        }
        wrapped.push_back(current);
        current = word;
    }
    wrapped.push_back(current);
}
} // namespace

wxString WrappedMessage(const wxString& text, int width, int wordWidth, std::size_t lines,
                        const std::function<int(const wxString&)>& measure)
{
    std::vector<wxString> wrapped;
    bool cut = false;
    std::size_t at = 0;
    while (at <= text.length())
    {
        std::size_t end = text.find('\n', at);
        if (end == wxString::npos)
            end = text.length();
        WrapLine(text.substr(at, end - at), width, std::max(width, wordWidth), measure, wrapped, cut);
        at = end + 1;
    }
    // The box wraps a long line itself, no wider than here.
    if (!cut && wrapped.size() <= lines)
        return text;
    wxString shown;
    // Two lines of the box's room say what is left out.
    const std::size_t kept = wrapped.size() <= lines ? wrapped.size() : (lines > 2 ? lines - 2 : 1);
    std::size_t shownLength = 0;
    for (std::size_t line = 0; line < kept; ++line)
    {
        if (line > 0)
            shown += '\n';
        shown += wrapped[line];
        shownLength += wrapped[line].length() + 1;
    }
    if (kept == wrapped.size())
        return shown;
    const std::size_t leftOut = text.length() > shownLength ? text.length() - shownLength : 0;
    shown += wxString::Format("\n\n[%zu more characters not shown]", leftOut);
    return shown;
}
