#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <wx/font.h>

class wxString;

typedef struct _cairo cairo_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

/// Text layouts kept from one repaint to the next, by font and text. Shaping
/// a text is most of what drawing it costs, and a board repaints mostly the
/// same texts (codes, unchanged quotes, moved rows): a text shaped once is
/// only drawn again. The newest texts are kept (two generations of up to
/// 2,048 each); the fonts are kept with them, so no other font can take a
/// kept font's identity.
///
/// GUI thread only: the layouts belong to the thread's own font map.
class CellTextCache
{
public:
    CellTextCache();
    ~CellTextCache();
    CellTextCache(const CellTextCache&) = delete;
    CellTextCache& operator=(const CellTextCache&) = delete;

    /// The layout of `text` in `font` (with its underline and strike-through),
    /// brought up to date with `cairo`'s font options and transformation.
    /// Lent until the next call.
    PangoLayout* Find(cairo_t* cairo, const wxString& text, const wxFont& font);

private:
    void Clear();
    /// Gives the context `cairo`'s font options and scale when they differ
    /// from those it has: updating it changes it, and every layout would
    /// then shape its text anew.
    void Follow(cairo_t* cairo);

    PangoContext* m_Context = nullptr;
    cairo_font_options_t* m_Options = nullptr; // the drawing's, as the context last took them
    double m_Scale[4] = {1, 0, 0, 1};          // the drawing's transformation without its offset
    std::vector<wxFont> m_Fonts;               // by font number, the first byte of a key
    std::unordered_map<std::string, PangoLayout*> m_Current;
    std::unordered_map<std::string, PangoLayout*> m_Previous;
};
