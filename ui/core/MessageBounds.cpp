#include "ui/core/MessageBounds.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const wxString kCutMark = wxString::FromUTF8("\xE2\x80\xA6");

/// A wxString read as it is: one unit a character.
struct WideText
{
    const wxString& text;

    std::size_t Size() const { return text.length(); }
    std::size_t Find(std::size_t at) const
    {
        const std::size_t end = text.find('\n', at);
        return end == wxString::npos ? text.length() : end;
    }
    std::size_t Count(std::size_t from, std::size_t to) const { return to - from; }
    std::size_t Advance(std::size_t from, std::size_t to, std::size_t characters) const
    {
        return from + std::min(characters, to - from);
    }
};

/// UTF-8 bytes, counted in characters: a byte that does not continue a
/// character begins one.
struct Utf8Text
{
    std::string_view text;

    static bool Begins(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }
    std::size_t Size() const { return text.size(); }
    std::size_t Find(std::size_t at) const
    {
        const std::size_t end = text.find('\n', at);
        return end == std::string_view::npos ? text.size() : end;
    }
    std::size_t Count(std::size_t from, std::size_t to) const
    {
        return static_cast<std::size_t>(std::count_if(text.begin() + static_cast<std::ptrdiff_t>(from),
                                                      text.begin() + static_cast<std::ptrdiff_t>(to),
                                                      Begins));
    }
    std::size_t Advance(std::size_t from, std::size_t to, std::size_t characters) const
    {
        std::size_t at = from;
        for (std::size_t taken = 0; at < to; ++at)
        {
            if (Begins(text[at]) && taken++ == characters)
                break;
        }
        return at;
    }
};

/// Where each shown piece of the text lies, in the text's own units.
struct Piece
{
    std::size_t from;
    std::size_t to;
    bool cut;
};

struct Layout
{
    std::vector<Piece> pieces;
    std::size_t leftOut = 0;
};

/// The pieces of `text` that `bounds` let be shown, one a line, and how
/// many characters are left out. Linear in the text's length.
template <typename Text>
Layout LayOut(const Text& text, const MessageBounds& bounds)
{
    Layout layout;
    const std::size_t size = text.Size();
    std::size_t shown = 0;
    std::size_t at = 0;
    while (at < size)
    {
        if (layout.pieces.size() == bounds.lines || shown >= bounds.length)
        {
            layout.leftOut += text.Count(at, size);
            break;
        }
        const std::size_t end = text.Find(at);
        if (!layout.pieces.empty())
            ++shown;
        const std::size_t room = bounds.length > shown ? bounds.length - shown : 0;
        const std::size_t stop = text.Advance(at, end, std::min(bounds.lineLength, room));
        const std::size_t kept = text.Count(at, stop);
        shown += kept;
        const bool cut = stop < end;
        if (cut)
            layout.leftOut += text.Count(stop, end);
        layout.pieces.push_back({at, stop, cut});
        at = end + 1;
    }
    return layout;
}

/// The shown pieces joined, each cut line marked, and what is left out said.
template <typename Convert>
wxString Join(const Layout& layout, const MessageBounds& bounds, Convert convert)
{
    wxString shown;
    for (std::size_t k = 0; k < layout.pieces.size(); ++k)
    {
        if (k > 0)
            shown += '\n';
        shown += convert(layout.pieces[k]);
        if (layout.pieces[k].cut)
            shown += kCutMark;
    }
    if (!bounds.sayLeftOut)
    {
        if (!shown.EndsWith(kCutMark))
            shown += kCutMark;
        return shown;
    }
    shown += wxString::Format("\n\n[%zu more characters not shown]", layout.leftOut);
    return shown;
}
} // namespace

wxString BoundedMessage(const wxString& text, const MessageBounds& bounds)
{
    const Layout layout = LayOut(WideText{text}, bounds);
    if (layout.leftOut == 0)
        return text;
    return Join(layout, bounds,
                [&](const Piece& piece) { return text.substr(piece.from, piece.to - piece.from); });
}

wxString BoundedUtf8(std::string_view utf8, const MessageBounds& bounds)
{
    const Layout layout = LayOut(Utf8Text{utf8}, bounds);
    if (layout.leftOut == 0)
        return wxString::FromUTF8(utf8.data(), utf8.size());
    return Join(layout, bounds,
                [&](const Piece& piece)
                { return wxString::FromUTF8(utf8.data() + piece.from, piece.to - piece.from); });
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
