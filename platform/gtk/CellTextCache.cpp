#include "platform/gtk/CellTextCache.h"

#include "platform/gtk/CairoFill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string_view>
#include <utility>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/colour.h>
#include <wx/fontutil.h>
#include <wx/string.h>

namespace
{
constexpr std::size_t kGeneration = 2048;
constexpr std::size_t kMostFonts = 16;

struct RegionDestroy
{
    void operator()(cairo_region_t* region) const { cairo_region_destroy(region); }
};
using RegionPtr = std::unique_ptr<cairo_region_t, RegionDestroy>;

/// `rect` as the region's rectangle: one of negative size covers what
/// cairo fills of it, from its far edge.
cairo_rectangle_int_t RectangleOf(const wxRect& rect)
{
    return {std::min(rect.x, rect.x + rect.width), std::min(rect.y, rect.y + rect.height),
            std::abs(rect.width), std::abs(rect.height)};
}

RegionPtr MakeRegion(const cairo_rectangle_int_t* rects, std::size_t count)
{
    return RegionPtr(cairo_region_create_rectangles(rects, static_cast<int>(count)));
}

std::int64_t AreaOf(const cairo_region_t* region)
{
    std::int64_t area = 0;
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i)
    {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(region, i, &rect);
        area += static_cast<std::int64_t>(rect.width) * rect.height;
    }
    return area;
}

void SetSource(cairo_t* cairo, wxUint32 rgba)
{
    wxColour colour;
    colour.SetRGBA(rgba);
    SetSourceColour(cairo, colour);
}

void FillRectangle(cairo_t* cairo, wxUint32 rgba, const wxRect& rect)
{
    SetSource(cairo, rgba);
    cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cairo);
}

/// Fills the rectangles of `region` in one colour, as one path.
void FillRegion(cairo_t* cairo, wxUint32 rgba, const cairo_region_t* region)
{
    SetSource(cairo, rgba);
    for (int i = 0; i < cairo_region_num_rectangles(region); ++i)
    {
        cairo_rectangle_int_t rect;
        cairo_region_get_rectangle(region, i, &rect);
        cairo_rectangle(cairo, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_fill(cairo);
}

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

/// Lays `utf8` out alone in `description` and hands its one run to `read`
/// while the layout lives; false (nothing read) when the text takes more
/// than one run or line, or has a glyph the font lacks.
template <class Read>
bool ReadAlone(PangoContext* context, const PangoFontDescription* description, const char* utf8, int length,
               Read&& read)
{
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, description);
    pango_layout_set_text(layout, utf8, length);
    bool ok = false;
    if (pango_layout_get_line_count(layout) == 1 && pango_layout_get_unknown_glyphs_count(layout) == 0)
    {
        const PangoLayoutLine* line = pango_layout_get_line_readonly(layout, 0);
        if (line->runs != nullptr && line->runs->next == nullptr)
            ok = read(layout, static_cast<const PangoGlyphItem*>(line->runs->data));
    }
    g_object_unref(layout);
    return ok;
}

/// `cairo`'s transformation: xx, yx, xy, yy, then the offset x0, y0.
void MatrixOf(cairo_t* cairo, double (&out)[6])
{
    cairo_matrix_t matrix;
    cairo_get_matrix(cairo, &matrix);
    out[0] = matrix.xx;
    out[1] = matrix.yx;
    out[2] = matrix.xy;
    out[3] = matrix.yy;
    out[4] = matrix.x0;
    out[5] = matrix.y0;
}

void Release(std::unordered_map<std::string, PangoLayout*>& layouts)
{
    for (const auto& entry : layouts)
        g_object_unref(entry.second);
    layouts.clear();
}
} // namespace

/// The placing of printable ASCII in one font: each character's glyph
/// shaped alone, and each pair's kerning as shaped together, the way the
/// layout shapes a text of one run: as Latin when it holds a letter (its
/// digits and signs take their neighbours' script), else as common script.
/// Valid while the context keeps the font options and scale it was made with.
class CellTextCache::GlyphTable
{
public:
    GlyphTable(PangoContext* context, const wxFont& font, std::size_t& shapings)
        : m_Glyphs(pango_glyph_string_new()), m_Shapings(shapings)
    {
        const PangoFontDescription* description = font.GetNativeFontInfo()->description;
        if (font.GetUnderlined() || font.GetStrikethrough() || description == nullptr)
            return;
        // The line box is the font's, the same for every text of it; the
        // analysis is the one the layout shapes such a run with.
        const bool probed = ReadAlone(context, description, "0", 1,
                                      [this](PangoLayout* layout, const PangoGlyphItem* run)
                                      {
                                          PangoRectangle logical{};
                                          pango_layout_get_pixel_extents(layout, nullptr, &logical);
                                          m_Height = logical.height;
                                          m_Baseline = pango_layout_get_baseline(layout);
                                          m_Font = PANGO_FONT(g_object_ref(run->item->analysis.font));
                                          m_Analysis = run->item->analysis;
                                          m_Analysis.font = m_Font;
                                          m_Analysis.extra_attrs = nullptr;
                                          return run->item->analysis.script == PANGO_SCRIPT_COMMON;
                                      });
        if (!probed && m_Font != nullptr)
        {
            g_object_unref(m_Font);
            m_Font = nullptr;
        }
        if (m_Font != nullptr)
            m_Scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(m_Font));
        if (m_Scaled != nullptr && cairo_scaled_font_status(m_Scaled) != CAIRO_STATUS_SUCCESS)
            m_Scaled = nullptr;
        m_Flags =
            pango_context_get_round_glyph_positions(context) ? PANGO_SHAPE_ROUND_POSITIONS : PANGO_SHAPE_NONE;
        for (Script& script : m_Scripts)
            script.kerning.assign(kCount * kCount, kUnknown);
    }

    ~GlyphTable()
    {
        pango_glyph_string_free(m_Glyphs);
        if (m_Font != nullptr)
            g_object_unref(m_Font);
    }

    GlyphTable(const GlyphTable&) = delete;
    GlyphTable& operator=(const GlyphTable&) = delete;

    bool Place(const wchar_t* text, std::size_t length, CellGlyphs& glyphs)
    {
        if (m_Scaled == nullptr || length > static_cast<std::size_t>(CellGlyphs::kMost))
            return false;
        bool latin = false;
        for (std::size_t i = 0; i < length; ++i)
        {
            const wchar_t c = text[i];
            if (c < kFirst || c >= kFirst + kCount)
                return false;
            latin = latin || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
        }
        Script& script = m_Scripts[latin ? 1 : 0];
        const PangoScript code = latin ? PANGO_SCRIPT_LATIN : PANGO_SCRIPT_COMMON;
        int position = 0; // Pango units, as the layout adds them up
        for (std::size_t i = 0; i < length; ++i)
        {
            const Glyph* glyph = Shape(script, code, text[i] - kFirst);
            if (glyph == nullptr)
                return false;
            int kerning = 0;
            if (i + 1 < length && !Kern(script, code, text[i] - kFirst, text[i + 1] - kFirst, kerning))
                return false;
            glyphs.index[i] = glyph->index;
            glyphs.x[i] = static_cast<double>(position + glyph->xOffset) / PANGO_SCALE;
            glyphs.y[i] = static_cast<double>(m_Baseline + glyph->yOffset) / PANGO_SCALE;
            position += glyph->width + kerning;
        }
        glyphs.font = m_Scaled;
        glyphs.count = static_cast<int>(length);
        // As pango_layout_get_pixel_extents rounds a logical box that starts at 0.
        glyphs.extent = wxSize(PANGO_PIXELS_CEIL(position), m_Height);
        return true;
    }

    /// Shapes the pairs a board's numbers and codes are made of (and their
    /// characters) that no text has needed yet, while `budget` lasts, taking
    /// one from it for each shaping; false once every one of them is known.
    bool LearnAhead(int& budget)
    {
        if (m_Scaled == nullptr)
            return false;
        // Numbers alone are common script; a code, or a number beside a
        // letter, is Latin.
        static constexpr std::string_view kNumbers = "0123456789,.-+%";
        static constexpr std::string_view kCodes = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
        constexpr std::size_t numberPairs = kNumbers.size() * kNumbers.size();
        constexpr std::size_t pairs = numberPairs + kCodes.size() * kCodes.size();
        for (; m_Ahead < pairs && budget > 0; ++m_Ahead)
        {
            const bool latin = m_Ahead >= numberPairs;
            const std::string_view set = latin ? kCodes : kNumbers;
            const std::size_t at = latin ? m_Ahead - numberPairs : m_Ahead;
            const int a = set[at / set.size()] - kFirst;
            const int b = set[at % set.size()] - kFirst;
            Script& script = m_Scripts[latin ? 1 : 0];
            if (script.kerning[static_cast<std::size_t>(a * kCount + b)] != kUnknown)
                continue;
            // A pair's first look may shape its characters too: each counts.
            const std::size_t before = m_Shapings;
            int kerning = 0;
            Kern(script, latin ? PANGO_SCRIPT_LATIN : PANGO_SCRIPT_COMMON, a, b, kerning);
            budget -= static_cast<int>(m_Shapings - before);
        }
        return m_Ahead < pairs;
    }

private:
    static constexpr wchar_t kFirst = 0x20;
    static constexpr int kCount = 0x7F - 0x20;
    static constexpr int kUnknown = INT32_MIN;
    static constexpr int kNotAlone = INT32_MIN + 1;

    struct Glyph
    {
        enum State : std::uint8_t
        {
            Unknown,
            Ok,
            NotAlone
        };
        State state = Unknown;
        PangoGlyph index = 0;
        int width = 0;
        int xOffset = 0;
        int yOffset = 0;
    };

    /// What is known of one script's shaping.
    struct Script
    {
        Glyph chars[kCount];
        std::vector<int> kerning; // by pair, kUnknown until shaped
    };

    static bool Plain(const PangoGlyphInfo& info)
    {
        return (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0 && info.glyph != PANGO_GLYPH_EMPTY &&
               info.glyph != PANGO_GLYPH_INVALID_INPUT;
    }

    /// `length` characters shaped as one run of `script` in the table's font.
    const PangoGlyphString* ShapeRun(PangoScript script, const char* utf8, int length)
    {
        PangoAnalysis analysis = m_Analysis;
        analysis.script = static_cast<guint8>(script);
        pango_shape_with_flags(utf8, length, utf8, length, &analysis, m_Glyphs, m_Flags);
        ++m_Shapings;
        return m_Glyphs;
    }

    /// Character `c` (from kFirst) shaped alone, or null: a glyph the font
    /// lacks (another font would draw it) or more than one.
    const Glyph* Shape(Script& script, PangoScript code, int c)
    {
        Glyph& glyph = script.chars[c];
        if (glyph.state == Glyph::Unknown)
        {
            glyph.state = Glyph::NotAlone;
            const char utf8 = static_cast<char>(kFirst + c);
            const PangoGlyphString* shaped = ShapeRun(code, &utf8, 1);
            if (shaped->num_glyphs == 1 && Plain(shaped->glyphs[0]))
            {
                const PangoGlyphInfo& info = shaped->glyphs[0];
                glyph = {Glyph::Ok, info.glyph, info.geometry.width, info.geometry.x_offset,
                         info.geometry.y_offset};
            }
        }
        return glyph.state == Glyph::Ok ? &glyph : nullptr;
    }

    /// What shaping `a` and `b` together adds to `a`'s advance; false when
    /// the pair becomes other glyphs or moves `b` (a ligature, a mark).
    bool Kern(Script& script, PangoScript code, int a, int b, int& kerning)
    {
        int& known = script.kerning[static_cast<std::size_t>(a * kCount + b)];
        if (known == kUnknown)
        {
            known = kNotAlone;
            const Glyph* first = Shape(script, code, a);
            const Glyph* second = Shape(script, code, b);
            const char utf8[2] = {static_cast<char>(kFirst + a), static_cast<char>(kFirst + b)};
            const PangoGlyphString* shaped =
                first != nullptr && second != nullptr ? ShapeRun(code, utf8, 2) : nullptr;
            if (shaped != nullptr && shaped->num_glyphs == 2)
            {
                const PangoGlyphGeometry& one = shaped->glyphs[0].geometry;
                const PangoGlyphGeometry& two = shaped->glyphs[1].geometry;
                if (shaped->glyphs[0].glyph == first->index && shaped->glyphs[1].glyph == second->index &&
                    one.x_offset == first->xOffset && one.y_offset == first->yOffset &&
                    two.x_offset == second->xOffset && two.y_offset == second->yOffset &&
                    two.width == second->width)
                    known = one.width - first->width;
            }
        }
        if (known == kNotAlone)
            return false;
        kerning = known;
        return true;
    }

    PangoFont* m_Font = nullptr;             // the run's font; null: nothing is placed
    cairo_scaled_font_t* m_Scaled = nullptr; // m_Font's
    PangoAnalysis m_Analysis{};              // the layout's, for one run in m_Font
    PangoShapeFlags m_Flags = PANGO_SHAPE_NONE;
    PangoGlyphString* m_Glyphs; // reused by each shaping
    std::size_t& m_Shapings;    // the cache's count
    int m_Baseline = 0;
    int m_Height = 0;
    Script m_Scripts[2];     // common, Latin
    std::size_t m_Ahead = 0; // the pairs LearnAhead went through
};

/// Gathered glyphs of one font and colour; the run holds a reference to its font.
struct CellTextCache::GlyphRun
{
    cairo_scaled_font_t* font = nullptr;
    wxUint32 colour = 0; // as wxColour::GetRGBA gives it
    std::vector<cairo_glyph_t> glyphs;
};

CellTextCache::CellTextCache() = default;

CellTextCache::~CellTextCache()
{
    // A batch still open here has lost its context's paint: nothing is drawn.
    for (std::size_t i = 0; i < m_RunsUsed; ++i)
        cairo_scaled_font_destroy(m_Runs[i].font);
    Clear();
    if (m_Context != nullptr)
        g_object_unref(m_Context);
    for (cairo_font_options_t* options : {m_Options, m_Scratch})
    {
        if (options != nullptr)
            cairo_font_options_destroy(options);
    }
}

void CellTextCache::Follow(cairo_t* cairo)
{
    double matrix[6];
    MatrixOf(cairo, matrix);
    // The first four: the scale without the offset.
    const double* const scale = matrix;
    // Asked for every text drawn: the options are read into one kept object
    // rather than one made and freed each time.
    if (m_Scratch == nullptr)
        m_Scratch = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cairo), m_Scratch);
    // Shaping ignores where the text goes, so the offset may differ.
    if (m_Options != nullptr && cairo_font_options_equal(m_Scratch, m_Options) &&
        std::equal(scale, scale + 4, std::begin(m_Scale)))
        return;
    std::swap(m_Options, m_Scratch);
    std::copy(scale, scale + 4, std::begin(m_Scale));
    // As pango_cairo_create_layout would: the context takes the drawing's
    // font options and transformation.
    pango_cairo_update_context(cairo, m_Context);
    // The glyph tables hold fonts made for the former ones.
    m_Glyphs.clear();
}

void CellTextCache::BeginBatch(cairo_t* cairo, bool fills)
{
    EndBatch();
    if (cairo == nullptr)
        return;
    m_BatchCairo = cairo;
    m_BatchFills = fills;
    m_BatchMatrixSet = false;
}

bool CellTextCache::InBatchTransformation(cairo_t* cairo)
{
    double matrix[6];
    MatrixOf(cairo, matrix);
    // A grid's Render moves the origin before it draws any cell.
    if (!m_BatchMatrixSet)
    {
        std::copy(std::begin(matrix), std::end(matrix), std::begin(m_BatchMatrix));
        m_BatchMatrixSet = true;
        return true;
    }
    return std::equal(std::begin(matrix), std::end(matrix), std::begin(m_BatchMatrix));
}

bool CellTextCache::GatherFill(cairo_t* cairo, const wxRect& rect, const wxColour& colour)
{
    if (cairo == nullptr || cairo != m_BatchCairo || !m_BatchFills)
        return false;
    if (!colour.IsOk() || !InBatchTransformation(cairo))
    {
        // Filled now, over the fills taken so far.
        FlushFills(cairo);
        return false;
    }
    // The wxDC draws nothing of a rectangle without width or height.
    if (rect.width != 0 && rect.height != 0)
        m_Fills.push_back({rect, colour.GetRGBA()});
    return true;
}

void CellTextCache::FlushFills(cairo_t* cairo)
{
    if (cairo == nullptr || cairo != m_BatchCairo || m_Fills.empty())
        return;
    const bool moved = EnterBatchTransformation(cairo);
    DrawPendingFills(cairo);
    if (moved)
        cairo_restore(cairo);
}

bool CellTextCache::EnterBatchTransformation(cairo_t* cairo) const
{
    double matrix[6];
    MatrixOf(cairo, matrix);
    if (std::equal(std::begin(matrix), std::end(matrix), std::begin(m_BatchMatrix)))
        return false;
    // The places were taken under the transformation of the first text or fill taken.
    cairo_save(cairo);
    const cairo_matrix_t taken{m_BatchMatrix[0], m_BatchMatrix[1], m_BatchMatrix[2],
                               m_BatchMatrix[3], m_BatchMatrix[4], m_BatchMatrix[5]};
    cairo_set_matrix(cairo, &taken);
    return true;
}

void CellTextCache::DrawPendingFills(cairo_t* cairo)
{
    if (m_Fills.empty())
        return;
    // Fills that overlap none of the others show the same in any order: each
    // colour's go together then, merged into the fewest rectangles (a board's
    // rows of one colour make a handful). Each rectangle cost the drawing
    // about as much as a cell's text, and each fill a rasterisation of its own.
    RegionPtr all;
    if (m_Fills.size() > 1)
    {
        m_FillRects.clear();
        std::int64_t area = 0;
        for (const PendingFill& fill : m_Fills)
        {
            m_FillRects.push_back(RectangleOf(fill.rect));
            area += static_cast<std::int64_t>(m_FillRects.back().width) * m_FillRects.back().height;
        }
        all = MakeRegion(m_FillRects.data(), m_FillRects.size());
        if (AreaOf(all.get()) != area)
            all.reset();
    }
    if (all)
    {
        std::stable_sort(m_Fills.begin(), m_Fills.end(),
                         [](const PendingFill& a, const PendingFill& b) { return a.colour < b.colour; });
        if (m_Fills.front().colour == m_Fills.back().colour)
        {
            FillRegion(cairo, m_Fills.front().colour, all.get());
            m_Fills.clear();
            return;
        }
    }
    for (std::size_t first = 0; first < m_Fills.size();)
    {
        const wxUint32 colour = m_Fills[first].colour;
        // Where a translucent colour overlaps itself a union would cover the
        // overlap once: overlapping fills go together only in an opaque colour.
        std::size_t end = first + 1;
        if (all || (colour >> 24) == wxALPHA_OPAQUE) // the alpha, as GetRGBA packs it
            while (end < m_Fills.size() && m_Fills[end].colour == colour)
                ++end;
        if (end - first == 1)
        {
            FillRectangle(cairo, colour, m_Fills[first].rect);
        }
        else
        {
            m_FillRects.clear();
            for (std::size_t i = first; i < end; ++i)
                m_FillRects.push_back(RectangleOf(m_Fills[i].rect));
            FillRegion(cairo, colour, MakeRegion(m_FillRects.data(), m_FillRects.size()).get());
        }
        first = end;
    }
    m_Fills.clear();
}

bool CellTextCache::Gather(cairo_t* cairo, const CellGlyphs& glyphs, int x, int y, const wxColour& colour)
{
    if (cairo == nullptr || cairo != m_BatchCairo || glyphs.font == nullptr)
        return false;
    if (!InBatchTransformation(cairo))
    {
        // Drawn now, over the fills taken so far.
        FlushFills(cairo);
        return false;
    }
    const wxUint32 rgba = colour.GetRGBA();
    auto run = std::find_if(m_Runs.begin(), m_Runs.begin() + static_cast<std::ptrdiff_t>(m_RunsUsed),
                            [&](const GlyphRun& r) { return r.font == glyphs.font && r.colour == rgba; });
    if (run == m_Runs.begin() + static_cast<std::ptrdiff_t>(m_RunsUsed))
    {
        if (m_RunsUsed == m_Runs.size())
            m_Runs.emplace_back();
        run = m_Runs.begin() + static_cast<std::ptrdiff_t>(m_RunsUsed++);
        // The cache lends its fonts only until its next call: the run keeps its own.
        run->font = cairo_scaled_font_reference(glyphs.font);
        run->colour = rgba;
    }
    // What the layout's renderer does with a run: its glyphs at the line's origin plus their places.
    for (int i = 0; i < glyphs.count; ++i)
        run->glyphs.push_back({glyphs.index[i], x + glyphs.x[i], y + glyphs.y[i]});
    return true;
}

void CellTextCache::EndBatch()
{
    cairo_t* const cairo = m_BatchCairo;
    if (cairo == nullptr)
        return;
    m_BatchCairo = nullptr;
    if (m_RunsUsed == 0 && m_Fills.empty())
        return;
    const bool moved = EnterBatchTransformation(cairo);
    // The fills lie under the texts.
    DrawPendingFills(cairo);
    for (std::size_t i = 0; i < m_RunsUsed; ++i)
    {
        GlyphRun& run = m_Runs[i];
        wxColour colour;
        colour.SetRGBA(run.colour);
        SetSourceColour(cairo, colour);
        cairo_set_scaled_font(cairo, run.font);
        cairo_show_glyphs(cairo, run.glyphs.data(), static_cast<int>(run.glyphs.size()));
        run.glyphs.clear();
        cairo_scaled_font_destroy(run.font);
        run.font = nullptr;
    }
    m_RunsUsed = 0;
    if (moved)
        cairo_restore(cairo);
}

void CellTextCache::Clear()
{
    Release(m_Current);
    Release(m_Previous);
    m_Fonts.clear();
    m_Glyphs.clear();
}

std::size_t CellTextCache::Prepare(cairo_t* cairo, const wxFont& font)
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
    return number;
}

bool CellTextCache::FindGlyphs(cairo_t* cairo, const wxString& text, const wxFont& font, CellGlyphs& glyphs)
{
    if (text.length() > static_cast<std::size_t>(CellGlyphs::kMost))
        return false;
    const std::size_t number = Prepare(cairo, font);
    if (m_Glyphs.size() <= number)
        m_Glyphs.resize(number + 1);
    std::unique_ptr<GlyphTable>& table = m_Glyphs[number];
    if (!table)
        table = std::make_unique<GlyphTable>(m_Context, m_Fonts[number], m_Shapings);
    return table->Place(text.wc_str(), text.length(), glyphs);
}

bool CellTextCache::LearnAhead(int budget)
{
    bool more = false;
    for (const std::unique_ptr<GlyphTable>& table : m_Glyphs)
    {
        if (table)
            more = table->LearnAhead(budget) || more;
    }
    return more;
}

PangoLayout* CellTextCache::Find(cairo_t* cairo, const wxString& text, const wxFont& font)
{
    const std::size_t number = Prepare(cairo, font);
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
