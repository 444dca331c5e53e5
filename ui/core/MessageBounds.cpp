#include "ui/core/MessageBounds.h"

#include <algorithm>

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
