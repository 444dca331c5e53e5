#include "platform/gtk/CellTextLayout.h"

#include "platform/gtk/CairoFill.h"
#include "platform/gtk/CellTextCache.h"

#include <pango/pangocairo.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/fontutil.h>
#include <wx/string.h>

CellTextLayout::CellTextLayout(wxDC& dc, const wxString& text, const wxFont& font, CellTextCache* cache)
{
    if (!font.IsOk())
        return;
    const wxNativeFontInfo* info = font.GetNativeFontInfo();
    if (info == nullptr || info->description == nullptr)
        return;
    m_Cairo = CairoContextOf(dc);
    if (m_Cairo == nullptr)
        return;
    if (cache != nullptr)
    {
        m_Cache = cache;
        m_Placed = cache->FindGlyphs(m_Cairo, text, font, m_Glyphs);
        if (m_Placed)
            return;
        m_Layout = cache->Find(m_Cairo, text, font);
        m_Owned = false;
        return;
    }
    m_Layout = pango_cairo_create_layout(m_Cairo);
    pango_layout_set_font_description(m_Layout, info->description);
    // The description has neither; the wxDC adds them as attributes too.
    if (font.GetUnderlined() || font.GetStrikethrough())
    {
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.GetUnderlined())
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.GetStrikethrough())
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(m_Layout, attributes);
        pango_attr_list_unref(attributes);
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(m_Layout, utf8.data(), static_cast<int>(utf8.length()));
}

CellTextLayout::~CellTextLayout()
{
    if (m_Layout != nullptr && m_Owned)
        g_object_unref(m_Layout);
}

wxSize CellTextLayout::GetExtent() const
{
    if (m_Placed)
        return m_Glyphs.extent;
    if (m_Layout == nullptr)
        return {};
    PangoRectangle logical{};
    pango_layout_get_pixel_extents(m_Layout, nullptr, &logical);
    return {logical.width, logical.height};
}

void CellTextLayout::Draw(int x, int y, const wxColour& colour, const wxRect* clip) const
{
    if (m_Layout == nullptr && !m_Placed)
        return;
    if (m_Placed && clip == nullptr && m_Cache->Gather(m_Cairo, m_Glyphs, x, y, colour))
        return;
    // Drawn now: over the fills a batch has taken so far.
    if (m_Cache != nullptr)
        m_Cache->FlushFills(m_Cairo);
    // Only a clip needs the state saved and brought back: the source and
    // font set here are set anew by every drawing that uses them (the wxDC's
    // fills and texts included), and a save and restore per cell is a
    // noticeable part of painting a grid.
    if (clip != nullptr)
    {
        cairo_save(m_Cairo);
        cairo_rectangle(m_Cairo, clip->x, clip->y, clip->width, clip->height);
        cairo_clip(m_Cairo);
    }
    SetSourceColour(m_Cairo, colour);
    if (m_Placed)
    {
        // What the layout's renderer does with a run: its font, then its
        // glyphs at the line's origin plus their places.
        cairo_glyph_t glyphs[CellGlyphs::kMost];
        for (int i = 0; i < m_Glyphs.count; ++i)
            glyphs[i] = {m_Glyphs.index[i], x + m_Glyphs.x[i], y + m_Glyphs.y[i]};
        cairo_set_scaled_font(m_Cairo, m_Glyphs.font);
        cairo_show_glyphs(m_Cairo, glyphs, m_Glyphs.count);
    }
    else
    {
        cairo_move_to(m_Cairo, x, y);
        pango_cairo_show_layout(m_Cairo, m_Layout);
        // The path is no part of the state cairo_restore brings back: leave none.
        cairo_new_path(m_Cairo);
    }
    if (clip != nullptr)
        cairo_restore(m_Cairo);
}
