#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <wx/font.h>

class wxString;

typedef struct _cairo cairo_t;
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

    PangoContext* m_Context = nullptr;
    std::vector<wxFont> m_Fonts; // by font number, the first byte of a key
    std::unordered_map<std::string, PangoLayout*> m_Current;
    std::unordered_map<std::string, PangoLayout*> m_Previous;
};
