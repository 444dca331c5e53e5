#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/font.h>
#include <wx/gdicmn.h>

class wxString;

typedef struct _cairo cairo_t;
typedef struct _cairo_font_options cairo_font_options_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;
typedef struct _cairo_scaled_font cairo_scaled_font_t;
struct _cairo_rectangle_int;
class wxColour;

/// A short text as the glyphs of one font, placed as its layout would place
/// them: what CellTextCache::FindGlyphs fills in for CellTextLayout.
struct CellGlyphs
{
    static constexpr int kMost = 64;
    /// The font the glyphs are of; lent by the cache until its next call.
    cairo_scaled_font_t* font = nullptr;
    int count = 0;
    unsigned long index[kMost];
    /// The glyphs' origins in pixels from the text's top left (y: its baseline).
    double x[kMost];
    double y[kMost];
    /// The text's logical size in pixels, as its layout gives it.
    wxSize extent;
};

/// Text layouts kept from one repaint to the next, by font and text. Shaping
/// a text is most of what drawing it costs, and a board repaints mostly the
/// same texts (codes, unchanged quotes, moved rows): a text shaped once is
/// only drawn again. The newest texts are kept (two generations of up to
/// 2,048 each); the fonts are kept with them, so no other font can take a
/// kept font's identity.
///
/// Most cell texts are short and printable ASCII (codes, prices, volumes):
/// those are placed from each font's glyph table instead (FindGlyphs), so
/// that even a text never seen before costs no shaping. A character is
/// shaped once per font, a pair of neighbours once to learn its kerning;
/// a pair the font joins or moves otherwise sends its texts to the layouts.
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
    /// `text` in `font` as glyphs placed as its layout would place them, for
    /// drawing on `cairo`; false when the table cannot tell (a character
    /// outside printable ASCII, a longer text, a ligature or a font with
    /// underline or strike-through): then Find() it.
    bool FindGlyphs(cairo_t* cairo, const wxString& text, const wxFont& font, CellGlyphs& glyphs);
    /// Learns ahead, in the fonts drawn so far, how the characters of numbers
    /// and codes are placed alone and beside each other: `budget` shapings, or
    /// two more where the last pair also shapes its characters. A board that
    /// shows new prices then places them without shaping in its refreshes.
    /// False once nothing is left to learn; a new font or new font options
    /// give more.
    bool LearnAhead(int budget);
    /// How many runs of text the glyph tables have shaped so far: what
    /// placing texts has cost beyond looking them up.
    std::size_t Shapings() const { return m_Shapings; }

    /// Opens a batch on `cairo` (closing one still open): until EndBatch,
    /// texts drawn on it as placed glyphs without a clip are gathered, to be
    /// drawn together, one call per font and colour. Each call costs the
    /// drawing its setup (source, clip, glyph cache) whatever its length: a
    /// grid's repaint drew hundreds of short texts, each with its own.
    /// Gathered texts are drawn after everything else drawn meanwhile, so a
    /// batch suits only drawings where they overlap nothing drawn after them
    /// (cells that fill only themselves), and a clip set while it is open
    /// must cut none of them (a clip around whole cells, as the grid's Render
    /// sets, cuts no text inside a cell). GlyphBatch opens and closes one.
    ///
    /// With `fills`, borderless fills are gathered too (GatherFill) and drawn
    /// first, as drawn in the order taken: each colour's together where none
    /// overlaps another, else consecutive fills of one opaque colour
    /// together; each fill cost the drawing a rasterisation of its own.
    /// Anything else drawn on the context while fills wait must come after
    /// them (FlushFills); texts drawn at once here see to that themselves.
    void BeginBatch(cairo_t* cairo, bool fills = false);
    /// Draws what the open batch gathered and closes it; nothing without one.
    void EndBatch();
    /// Takes a fill of `rect` (the context's user coordinates) in `colour`
    /// into the batch open on `cairo` when it takes fills; false (nothing
    /// taken, the fills taken before drawn: fill it now) otherwise.
    bool GatherFill(cairo_t* cairo, const wxRect& rect, const wxColour& colour);
    /// Draws the fills the batch open on `cairo` has taken so far; nothing
    /// for another context.
    void FlushFills(cairo_t* cairo);
    /// Takes `glyphs`, placed with their top left at (x, y) in `colour`, into
    /// the batch open on `cairo`; false (nothing taken: draw them now) when
    /// none is open on it, or its transformation is not the one in force
    /// when the batch took its first text.
    bool Gather(cairo_t* cairo, const CellGlyphs& glyphs, int x, int y, const wxColour& colour);

private:
    struct PendingFill
    {
        wxRect rect;
        wxUint32 colour; // as wxColour::GetRGBA gives it
    };
    /// Whether `cairo`'s transformation is the batch's: the one in force at
    /// the first text or fill taken, which it then becomes.
    bool InBatchTransformation(cairo_t* cairo);
    /// Puts the batch's transformation in force on `cairo` where another is
    /// (saving the context's state first); true when it did, and the caller
    /// restores the state.
    bool EnterBatchTransformation(cairo_t* cairo) const;
    /// Draws the pending fills under the transformation in force.
    void DrawPendingFills(cairo_t* cairo);
    class GlyphTable;
    struct GlyphRun;

    /// The context, up to date with `cairo`, and the number of `font`.
    std::size_t Prepare(cairo_t* cairo, const wxFont& font);
    void Clear();
    /// Gives the context `cairo`'s font options and scale when they differ
    /// from those it has: updating it changes it, and every layout would
    /// then shape its text anew.
    void Follow(cairo_t* cairo);

    PangoContext* m_Context = nullptr;
    cairo_font_options_t* m_Options = nullptr;         // the drawing's, as the context last took them
    cairo_font_options_t* m_Scratch = nullptr;         // the drawing's, as last read
    double m_Scale[4] = {1, 0, 0, 1};                  // the drawing's transformation without its offset
    std::vector<wxFont> m_Fonts;                       // by font number, the first byte of a key
    std::vector<std::unique_ptr<GlyphTable>> m_Glyphs; // by font number, made when first asked
    std::unordered_map<std::string, PangoLayout*> m_Current;
    std::unordered_map<std::string, PangoLayout*> m_Previous;
    std::size_t m_Shapings = 0;
    // The open batch: its context (null: none), whether it takes fills, that
    // context's transformation at the first text or fill taken, its fills in
    // order, and its runs, the first m_RunsUsed in use (the others
    // keep their buffers for the next batch).
    cairo_t* m_BatchCairo = nullptr;
    bool m_BatchFills = false;
    bool m_BatchMatrixSet = false;
    double m_BatchMatrix[6] = {1, 0, 0, 1, 0, 0};
    std::vector<PendingFill> m_Fills;
    std::vector<_cairo_rectangle_int> m_FillRects; // the fills' rectangles, a buffer kept between batches
    std::vector<GlyphRun> m_Runs;
    std::size_t m_RunsUsed = 0;
};
