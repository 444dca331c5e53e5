#pragma once

#include <locale>
#include <string>
#include <unordered_map>

#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

#include "panels/market/StockTickerUI.h"
#include "panels/market/core/TickerLayout.h"
#include "panels/market/core/TickerRebuild.h"
#include "panels/market/core/TickerScroll.h"
#include "platform/gtk/CellTextCache.h"
#include "transport/OwnedRequest.h"

class MarketData;

/// The strip at the top of the main window: at the left a fixed box with the
/// composite index (for a syariah user "IHSG:" and "ISSI:") and the day's
/// statistics, to its right two rows scrolling from right to left: the
/// listed world indices and rupiah rates (4 pixels per 100 ms), and every
/// index of the exchange (2 pixels per 100 ms). Dragging with the left button
/// moves both rows.
///
/// Every 500 ms, when no rebuild runs, its worker (TickerRebuild) copies the
/// figures of the tables that changed; a poll every 1000 ms takes them, and
/// the GUI thread lays the pictures out and draws them into the three
/// images, which painting then copies to the window. It subscribes nothing:
/// the main window holds the three feeds while the ticker lives. The
/// destructor stops the worker's copy and waits for it before anything
/// goes. GUI thread only.
class StockTicker : public StockTickerUI
{
public:
    static constexpr int LeftImageWidth = 1000;
    static constexpr int LeftImageHeight = 41;
    static constexpr int StripImageWidth = 10000;
    static constexpr int StripImageHeight = 21;
    /// The lower strip's top in the window.
    static constexpr int LowerStripTop = 20;

    /// Reads `market`'s index, world-index and currency tables (which outlive
    /// the ticker) and formats numbers with `numberLocale`. Starts its
    /// timers. `id`, `style` and `name` are not used.
    StockTicker(wxWindow* parent, MarketData& market, const std::locale& numberLocale, bool syariahUser,
                wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxEmptyString);
    /// Stops the timers and the worker's copy and joins it first.
    ~StockTicker() override;

    /// Lays out and draws the parts `snapshot` holds into their images and
    /// gives the strips their new content widths.
    void RebuildImages(const TickerSnapshot& snapshot);
    /// Copies the images to `dc` for the window's client area, the strips at
    /// their offsets.
    void DrawTicker(wxDC& dc);
    /// Draws `picture` on `dc`, black over `size` first. With `texts`, its
    /// texts are placed from that cache's glyph tables (or its layouts),
    /// else as the DC's own DrawText draws them.
    void DrawPicture(wxDC& dc, const wxSize& size, const TickerPicture& picture, CellTextCache* texts) const;
    /// The font the pictures draw `font`'s texts in.
    const wxFont& GetFont(TickerFont font) const { return font == TickerFont::Big ? m_BigFont : m_SmallFont; }

    /// The strips' widths and offsets.
    const TickerScroll& GetScroll() const { return m_Scroll; }
    /// What each image shows since it was last drawn.
    const TickerPicture& GetLeftPicture() const { return m_LeftPicture; }
    const TickerPicture& GetUpperPicture() const { return m_UpperPicture; }
    const TickerPicture& GetLowerPicture() const { return m_LowerPicture; }
    /// The worker (its state tells whether a rebuild runs).
    const TickerRebuild& GetRebuild() const { return *m_Rebuild; }
    /// The closed hand is shown (the left button is held).
    bool IsClosedHandShown() const { return m_ClosedHandShown; }

protected:
    /// The worker itself, for a test that holds its runs.
    TickerRebuild& GetRebuildWorker() { return *m_Rebuild; }

    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftUp(wxMouseEvent& event) override;
    void OnMotion(wxMouseEvent& event) override;
    void OnPaint(wxPaintEvent& event) override;
    void OnScrollTimer(wxTimerEvent& event) override;
    void OnRebuildTimer(wxTimerEvent& event) override;
    void OnWorkerTimer(wxTimerEvent& event) override;

private:
    void ShowHand(bool closed);
    int ScreenX(const wxMouseEvent& event) const;

    std::locale m_NumberLocale;
    bool m_SyariahUser = false;

    wxFont m_BigFont;
    wxFont m_SmallFont;
    wxBitmap m_LeftImage;
    wxBitmap m_UpperImage;
    wxBitmap m_LowerImage;
    wxMemoryDC m_LeftDC;
    wxMemoryDC m_UpperDC;
    wxMemoryDC m_LowerDC;
    /// The left box's content width: 0 until first drawn.
    int m_LeftWidth = 0;
    TickerPicture m_LeftPicture;
    TickerPicture m_UpperPicture;
    TickerPicture m_LowerPicture;
    TickerScroll m_Scroll;
    /// Widths of texts measured before, per font.
    std::unordered_map<std::string, int> m_SmallWidths;
    std::unordered_map<std::string, int> m_BigWidths;
    /// The texts' glyphs, shaped once per character and font: each rebuild
    /// measures and draws some 150 texts, most of them new figures.
    CellTextCache m_Texts;

    wxCursor m_OpenHand;
    wxCursor m_ClosedHand;
    bool m_ClosedHandShown = false;
    /// Screen x of the mouse at the last press or drag step.
    int m_LastMouseX = 0;

    /// Declared last, so it goes (joined) first; the destructor has ended its run already.
    OwnedRequest<TickerRebuild> m_Rebuild;
};
