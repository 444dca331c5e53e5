#pragma once

#include <wx/gdicmn.h>

#include "platform/gtk/CellTextCache.h"

class wxColour;
class wxDC;
class wxFont;
class wxString;

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

/// One line of text laid out once for a drawing context that draws through
/// cairo, then measured and drawn from that one layout. A wxDC measures and
/// draws a text with a layout of its own each time (drawing measures it once
/// more for its bounding box): for the hundreds of cells of a grid's repaint,
/// that was most of the cost. Draws as the wxDC would: the font's description
/// with its underline and strike-through, at the top left given.
///
/// With a cache, a short printable-ASCII text is not laid out at all: its
/// glyphs come placed from the cache's tables and are drawn as the layout
/// would draw them.
///
/// A placed text drawn without a clip joins the cache's open batch, if any
/// (GlyphBatch), and is drawn when the batch ends.
///
/// IsOk is false where the context does not draw through cairo; the caller
/// then measures and draws through the wxDC. GUI thread only, within one paint.
class CellTextLayout
{
public:
    /// With a `cache`, its layout of the text is used (and kept there).
    CellTextLayout(wxDC& dc, const wxString& text, const wxFont& font, CellTextCache* cache = nullptr);
    ~CellTextLayout();
    CellTextLayout(const CellTextLayout&) = delete;
    CellTextLayout& operator=(const CellTextLayout&) = delete;

    bool IsOk() const { return m_Layout != nullptr || m_Placed; }
    /// The text's logical size in pixels, as wxDC::GetTextExtent gives it.
    wxSize GetExtent() const;
    /// Draws the text with its top left at (x, y) in `colour`; with `clip`,
    /// nothing outside that rectangle.
    void Draw(int x, int y, const wxColour& colour, const wxRect* clip) const;

private:
    cairo_t* m_Cairo = nullptr;       // the context's own; not owned
    PangoLayout* m_Layout = nullptr;  // owned unless a cache lent it
    CellTextCache* m_Cache = nullptr; // the placed glyphs' batch, if one is open
    bool m_Owned = true;
    bool m_Placed = false; // instead of a layout: the cache's placing in m_Glyphs
    CellGlyphs m_Glyphs;
};
