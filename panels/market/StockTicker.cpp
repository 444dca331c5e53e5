#include "panels/market/StockTicker.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>

#include <wx/dcclient.h>
#include <wx/fontenum.h>
#include <wx/image.h>
#include <wx/intl.h>

#include "engine/market/MarketData.h"
#include "platform/gtk/CellTextLayout.h"

namespace
{
constexpr int RebuildMilliseconds = 500;
constexpr int WorkerPollMilliseconds = 1000;
constexpr int ScrollMilliseconds = 100;

/// Measures with the images' DC, in the ticker's fonts, remembering the
/// widths: codes and many figures come back at every rebuild. Short ASCII
/// texts are measured from the glyph tables of `texts`, without shaping.
/// GUI thread only.
class DcMeasurer : public TickerTextMeasurer
{
public:
    using Cache = std::unordered_map<std::string, int>;
    /// Beyond this many texts a cache starts over.
    static constexpr std::size_t CacheLimit = 4096;

    DcMeasurer(wxDC& dc, const wxFont& small, const wxFont& big, Cache& smallCache, Cache& bigCache,
               CellTextCache& texts)
        : m_DC(dc), m_Small(small), m_Big(big), m_SmallCache(smallCache), m_BigCache(bigCache), m_Texts(texts)
    {
    }

    int TextWidth(const std::string& text, TickerFont font) const override
    {
        const bool big = font == TickerFont::Big;
        Cache& cache = big ? m_BigCache : m_SmallCache;
        if (const auto known = cache.find(text); known != cache.end())
            return known->second;
        const wxString label = wxString::FromUTF8(text);
        const wxFont& chosen = big ? m_Big : m_Small;
        const CellTextLayout layout(m_DC, label, chosen, &m_Texts);
        wxCoord width = 0;
        if (layout.IsOk())
            width = layout.GetExtent().x;
        else
            m_DC.GetTextExtent(label, &width, nullptr, nullptr, nullptr, &chosen);
        if (cache.size() >= CacheLimit)
            cache.clear();
        cache.emplace(text, width);
        return width;
    }

private:
    wxDC& m_DC;
    const wxFont& m_Small;
    const wxFont& m_Big;
    Cache& m_SmallCache;
    Cache& m_BigCache;
    CellTextCache& m_Texts;
};

wxColour Colour(int bgr)
{
    return wxColour(static_cast<unsigned long>(bgr));
}

std::string Translate(const std::string& text)
{
    return std::string(wxGetTranslation(wxString::FromUTF8(text)).utf8_str());
}

/// A 30 x 30 hand: the union of `boxes` (left, top, right, bottom,
/// inclusive) in white, outlined in black, the rest transparent; the hot
/// spot in the middle.
wxCursor HandCursor(std::initializer_list<std::array<int, 4>> boxes)
{
    constexpr int Size = 30;
    bool inside[Size][Size] = {};
    for (const auto& box : boxes)
        for (int y = box[1]; y <= box[3]; ++y)
            for (int x = box[0]; x <= box[2]; ++x)
                inside[y][x] = true;
    const auto in = [&](int x, int y)
    {
        return x >= 0 && y >= 0 && x < Size && y < Size && inside[y][x];
    };

    wxImage image(Size, Size);
    // Magenta is the mask: transparent.
    image.SetRGB(wxRect(0, 0, Size, Size), 255, 0, 255);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
        {
            if (!in(x, y))
                continue;
            const bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
            const unsigned char level = edge ? 0 : 255;
            image.SetRGB(x, y, level, level, level);
        }
    image.SetMaskColour(255, 0, 255);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, Size / 2);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, Size / 2);
    return wxCursor(image);
}

wxCursor OpenHand()
{
    // Four spread fingers, the palm and the thumb.
    return HandCursor({{7, 6, 10, 17},
                       {12, 3, 15, 17},
                       {17, 4, 20, 17},
                       {22, 7, 25, 17},
                       {7, 15, 25, 27},
                       {2, 13, 7, 19},
                       {4, 17, 8, 22}});
}

wxCursor ClosedHand()
{
    // Curled fingers: knuckles over the palm, the thumb tucked in.
    return HandCursor(
        {{7, 9, 10, 13}, {12, 8, 15, 13}, {17, 8, 20, 13}, {22, 9, 25, 13}, {7, 12, 25, 25}, {4, 14, 9, 19}});
}
// The left box's rectangles fit the narrow default face of the desktops the
// ticker was drawn for; the usual Linux default (DejaVu Sans) is wider and
// would run the change figure over its "Chg:" label. Its condensed cut keeps
// the figures inside their rectangles; without it the default face serves.
wxString TickerFace()
{
    static const wxString face = wxFontEnumerator::IsValidFacename("DejaVu Sans Condensed")
                                     ? wxString("DejaVu Sans Condensed")
                                     : wxString();
    return face;
}
} // namespace

StockTicker::StockTicker(wxWindow* parent, MarketData& market, const std::locale& numberLocale,
                         bool syariahUser, wxWindowID, const wxPoint& pos, const wxSize& size, long,
                         const wxString&)
    : StockTickerUI(parent, wxID_ANY, pos, size, 0, wxEmptyString), m_NumberLocale(numberLocale),
      m_SyariahUser(syariahUser),
      m_BigFont(26, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, TickerFace()),
      m_SmallFont(10, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, TickerFace()),
      m_LeftImage(LeftImageWidth, LeftImageHeight, 32), m_UpperImage(StripImageWidth, StripImageHeight, 32),
      m_LowerImage(StripImageWidth, StripImageHeight, 32)
{
    m_Rebuild->SetTables(market.GetIndexTable().Table, market.GetWorldIndexTable().Table,
                         market.GetCurrencyTable().Table);

    for (auto [dc, image] : {std::pair{&m_LeftDC, &m_LeftImage}, std::pair{&m_UpperDC, &m_UpperImage},
                             std::pair{&m_LowerDC, &m_LowerImage}})
    {
        dc->SelectObject(*image);
        dc->SetBackground(*wxBLACK_BRUSH);
        dc->Clear();
    }

    // The window is painted whole from the images, never erased.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(*wxBLACK);
    SetDoubleBuffered(true);
    m_OpenHand = OpenHand();
    m_ClosedHand = ClosedHand();
    SetCursor(m_OpenHand);

    m_RebuildTimer.Start(RebuildMilliseconds, wxTIMER_CONTINUOUS);
    m_ScrollTimer.Start(ScrollMilliseconds, wxTIMER_CONTINUOUS);
}

StockTicker::~StockTicker()
{
    m_Rebuild->Close();
    for (wxTimer* timer : {&m_ScrollTimer, &m_RebuildTimer, &m_WorkerTimer})
        timer->Stop();
    // A running copy stops at its next row; nothing goes before it ended.
    m_Rebuild->CancelAndWait();
    m_Rebuild->TryFinish();
    for (wxMemoryDC* dc : {&m_LeftDC, &m_UpperDC, &m_LowerDC})
        dc->SelectObject(wxNullBitmap);
}

void StockTicker::OnRebuildTimer(wxTimerEvent&)
{
    if (m_Rebuild->GetState() != thread_wrapper::thread_request::Idle)
        return;
    m_Rebuild->Start();
    m_WorkerTimer.Start(WorkerPollMilliseconds, wxTIMER_CONTINUOUS);
}

void StockTicker::OnWorkerTimer(wxTimerEvent&)
{
    const int state = m_Rebuild->GetState();
    if (state != thread_wrapper::thread_request::Done && state != thread_wrapper::thread_request::DoneAlt)
        return;
    m_WorkerTimer.Stop();
    const TickerSnapshot snapshot = m_Rebuild->TakeSnapshot();
    m_Rebuild->TryFinish();
    RebuildImages(snapshot);
}

void StockTicker::RebuildImages(const TickerSnapshot& snapshot)
{
    if (!snapshot.HasIndices && !snapshot.HasWorldAndRates)
        return;
    const DcMeasurer measurer(m_LowerDC, m_SmallFont, m_BigFont, m_SmallWidths, m_BigWidths, m_Texts);
    const TickerLayout layout(measurer, m_NumberLocale, Translate);
    if (snapshot.HasIndices)
    {
        m_LowerPicture = layout.LowerStrip(snapshot.Indices);
        DrawPicture(m_LowerDC, m_LowerImage.GetSize(), m_LowerPicture, &m_Texts);
        m_Scroll.SetLowerWidth(std::min(m_LowerPicture.ContentWidth, StripImageWidth));
    }
    if (snapshot.HasWorldAndRates)
    {
        m_UpperPicture = layout.UpperStrip(snapshot.WorldIndices, snapshot.Rates);
        DrawPicture(m_UpperDC, m_UpperImage.GetSize(), m_UpperPicture, &m_Texts);
        m_Scroll.SetUpperWidth(std::min(m_UpperPicture.ContentWidth, StripImageWidth));
    }
    if (snapshot.HasIndices)
    {
        m_LeftPicture = layout.LeftBox(snapshot.Composite, snapshot.Issi, m_SyariahUser);
        DrawPicture(m_LeftDC, m_LeftImage.GetSize(), m_LeftPicture, &m_Texts);
        m_LeftWidth = m_LeftPicture.ContentWidth;
    }
    Refresh(false);
}

void StockTicker::DrawPicture(wxDC& dc, const wxSize& size, const TickerPicture& picture,
                              CellTextCache* texts) const
{
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetPen(wxPen(*wxBLACK, 10));
    dc.DrawRectangle(0, 0, size.GetWidth(), size.GetHeight());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    for (const TickerTriangle& triangle : picture.Triangles)
    {
        const wxColour colour = Colour(triangle.Colour);
        dc.SetBrush(wxBrush(colour));
        dc.SetPen(wxPen(colour, 1));
        const wxPoint points[3] = {
            {triangle.X[0], triangle.Y[0]}, {triangle.X[1], triangle.Y[1]}, {triangle.X[2], triangle.Y[2]}};
        dc.DrawPolygon(3, points);
    }
    for (const TickerText& text : picture.Texts)
    {
        const wxFont& font = GetFont(text.Font);
        const wxString label = wxString::FromUTF8(text.Text);
        int x = text.Rect.X;
        switch (text.Alignment)
        {
        case TickerText::Align::At:
        case TickerText::Align::Left:
            // Left-aligned at the top of its rectangle: at its corner.
            break;
        case TickerText::Align::Right:
            // The layout measured it already: where the toolkit's right
            // alignment would put it.
            x = text.Rect.X + text.Rect.Width - text.Width;
            break;
        }
        // The DC's own DrawText shapes every text anew and measures it once
        // more for its bounding box: most of a rebuild's cost.
        if (texts != nullptr)
        {
            const CellTextLayout layout(dc, label, font, texts);
            if (layout.IsOk())
            {
                layout.Draw(x, text.Rect.Y, Colour(text.Colour), nullptr);
                continue;
            }
        }
        dc.SetFont(font);
        dc.SetTextForeground(Colour(text.Colour));
        dc.DrawText(label, x, text.Rect.Y);
    }
}

void StockTicker::DrawTicker(wxDC& dc)
{
    const wxRect client = GetClientRect();
    const int left = m_LeftWidth;
    if (left <= 0)
    {
        // Nothing drawn yet: black rather than whatever the screen held.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        return;
    }
    // A taller window shows no more than the images hold.
    const int height = std::min(client.height / 2 + 1, StripImageHeight);
    dc.Blit(client.x, client.y, left, std::min(client.height, LeftImageHeight), &m_LeftDC, 0, 0);
    const int visible = client.width - left;
    const auto copyStrip = [&](wxMemoryDC& source, int offset, int width, int top)
    {
        for (const TickerScroll::Copy& copy : TickerScroll::Copies(offset, width, visible, StripImageWidth))
            dc.Blit(client.x + left + copy.TargetOffset, top, copy.Width, height, &source, copy.SourceX, 0);
    };
    copyStrip(m_UpperDC, m_Scroll.GetUpperOffset(), m_Scroll.GetUpperWidth(), client.y);
    copyStrip(m_LowerDC, m_Scroll.GetLowerOffset(), m_Scroll.GetLowerWidth(), client.y + LowerStripTop);
}

void StockTicker::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    DrawTicker(dc);
}

void StockTicker::OnScrollTimer(wxTimerEvent&)
{
    m_ScrollTimer.Stop();
    m_Scroll.Tick();
    Refresh(false);
    m_ScrollTimer.Start(ScrollMilliseconds, wxTIMER_CONTINUOUS);
}

int StockTicker::ScreenX(const wxMouseEvent& event) const
{
    return ClientToScreen(event.GetPosition()).x;
}

void StockTicker::ShowHand(bool closed)
{
    if (closed == m_ClosedHandShown)
        return;
    m_ClosedHandShown = closed;
    SetCursor(closed ? m_ClosedHand : m_OpenHand);
}

void StockTicker::OnLeftDown(wxMouseEvent& event)
{
    m_LastMouseX = ScreenX(event);
    ShowHand(true);
    event.Skip();
}

void StockTicker::OnLeftUp(wxMouseEvent& event)
{
    ShowHand(false);
    event.Skip();
}

void StockTicker::OnMotion(wxMouseEvent& event)
{
    const bool dragging = event.Dragging() && event.LeftIsDown();
    if (dragging)
    {
        const int x = ScreenX(event);
        // The screen follows at the next scroll tick.
        m_Scroll.Drag(m_LastMouseX - x);
        m_LastMouseX = x;
    }
    ShowHand(dragging);
    event.Skip();
}
