#include "platform/gtk/CellTextCache.h"

#include <algorithm>
#include <iterator>

#include <pango/pangocairo.h>
#include <wx/fontutil.h>
#include <wx/string.h>

namespace
{
constexpr std::size_t kGeneration = 2048;
constexpr std::size_t kMostFonts = 16;

PangoLayout* NewLayout(PangoContext* context, const wxFont& font, const std::string& utf8)
{
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
    // The description has neither; a wxDC adds them as attributes too.
    if (font.GetUnderlined() || font.GetStrikethrough())
    {
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.GetUnderlined())
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.GetStrikethrough())
            pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

void Release(std::unordered_map<std::string, PangoLayout*>& layouts)
{
    for (const auto& entry : layouts)
        g_object_unref(entry.second);
    layouts.clear();
}
} // namespace

CellTextCache::CellTextCache() = default;

CellTextCache::~CellTextCache()
{
    Clear();
    if (m_Context != nullptr)
        g_object_unref(m_Context);
    if (m_Options != nullptr)
        cairo_font_options_destroy(m_Options);
}

void CellTextCache::Follow(cairo_t* cairo)
{
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    const double scale[4] = {matrix.xx, matrix.yx, matrix.xy, matrix.yy};
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cairo), options);
    // Shaping ignores where the text goes, so the offset may differ.
    if (m_Options != nullptr && cairo_font_options_equal(options, m_Options) &&
        std::equal(std::begin(scale), std::end(scale), std::begin(m_Scale)))
    {
        cairo_font_options_destroy(options);
        return;
    }
    if (m_Options != nullptr)
        cairo_font_options_destroy(m_Options);
    m_Options = options;
    std::copy(std::begin(scale), std::end(scale), std::begin(m_Scale));
    // As pango_cairo_create_layout would: the context takes the drawing's
    // font options and transformation.
    pango_cairo_update_context(cairo, m_Context);
}

void CellTextCache::Clear()
{
    Release(m_Current);
    Release(m_Previous);
    m_Fonts.clear();
}

PangoLayout* CellTextCache::Find(cairo_t* cairo, const wxString& text, const wxFont& font)
{
    if (m_Context == nullptr)
        m_Context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    Follow(cairo);

    std::size_t number = 0;
    while (number < m_Fonts.size() && !m_Fonts[number].IsSameAs(font))
        ++number;
    if (number == m_Fonts.size())
    {
        if (m_Fonts.size() == kMostFonts)
        {
            Clear();
            number = 0;
        }
        m_Fonts.push_back(font);
    }
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string key(1, static_cast<char>(number));
    key.append(utf8.data(), utf8.length());

    if (const auto found = m_Current.find(key); found != m_Current.end())
        return found->second;
    PangoLayout* layout = nullptr;
    if (const auto kept = m_Previous.find(key); kept != m_Previous.end())
    {
        layout = kept->second;
        m_Previous.erase(kept);
    }
    if (m_Current.size() >= kGeneration)
    {
        Release(m_Previous);
        m_Previous.swap(m_Current);
    }
    if (layout == nullptr)
        layout = NewLayout(m_Context, font, std::string(utf8.data(), utf8.length()));
    m_Current.emplace(std::move(key), layout);
    return layout;
}
