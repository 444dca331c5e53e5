#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

#include <wx/string.h>

// A text a server sends (a login reply's "message", an order's answer, a
// session's status) may be of any length, and GTK lays a label's whole text
// out before the window shows: a few megabytes keep the GUI thread busy for
// minutes. What a message box or a status line shows of a text is bounded
// here, once, for every caller.

/// How much of a text is shown: at most `lines` lines, each of at most
/// `lineLength` characters, `length` characters in all (line ends counted).
struct MessageBounds
{
    std::size_t lines;
    std::size_t lineLength;
    std::size_t length;
    /// Whether what is left out is said in a line of its own below (a
    /// message box) or by a "…" at the cut alone (a one-line status).
    bool sayLeftOut;
};

/// A message box: a screenful of lines (the box wraps a long one), and a
/// last line that says how many characters are not shown.
inline constexpr MessageBounds kMessageBoxBounds{20, 3000, 3000, true};
/// A status line: its first line, cut with "…".
inline constexpr MessageBounds kStatusLineBounds{1, 160, 160, false};
/// A pane that shows a server's text to read (a news article, an issuer's
/// business): far more than any real article, and little enough that the
/// text control lays it out at once.
inline constexpr MessageBounds kTextPaneBounds{2000, 5000, 40000, true};

/// `text` as far as `bounds` let it be shown: whole when it fits; else its
/// first lines, a line cut short ending in "…", and (with `sayLeftOut`)
/// "[N more characters not shown]". Linear in the text's length; copies
/// only what it shows. Any thread.
wxString BoundedMessage(const wxString& text, const MessageBounds& bounds);

/// What a box whose text wraps at `width` pixels, is at most `wordWidth`
/// wide and holds `lines` lines shows of `text`, each line's width told by
/// `measure` (the box wraps a line between words itself): whole when it fits
/// so; else wrapped here, a word wider than `wordWidth` cut with "…" and the
/// lines below the box's last left out, said in a last line "[N more
/// characters not shown]". Any thread; `measure` is called on it.
wxString WrappedMessage(const wxString& text, int width, int wordWidth, std::size_t lines,
                        const std::function<int(const wxString&)>& measure);
/// The same for UTF-8 text as a reply brings it: only what is shown is
/// converted, so a reply of megabytes costs one pass over its bytes.
wxString BoundedUtf8(std::string_view utf8, const MessageBounds& bounds);
