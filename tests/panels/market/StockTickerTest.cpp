// The ticker on screen: it fills from the engine's tables, scrolls, redraws
// when the figures change, follows a drag, and its end waits for a rebuild
// that is still running.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/intl.h>

#include "engine/market/MarketData.h"
#include "engine/stream/MarketColumns.h"
#include "panels/market/StockTicker.h"
#include "panels/market/core/TickerLayout.h"
#include "panels/market/core/TickerSnapshot.h"
#include "platform/gtk/CellTextCache.h"
#include "tables/DataTable.h"
#include "tests/panels/market/core/TickerTestData.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WaitFor.h"

namespace stock_ticker_test
{

// Finds the row by code and fills it, or begins a new one, so a second call with the same code
// overwrites the figures instead of adding a row. The change and both text colours are derived
// from the two prices: 900 to 890 gives -10 and 0x0000FF, 210 to 210 gives 0 and 0x00FFFF.
void PutIndex(DataTable& table, const std::string& code, double previous, double close)
{
    // Held from the lookup to the commit, so that another thread which takes the same lock never
    // meets a row with only some of its figures set.
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(code);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(IndexColumn::Code, code);
    }
    row->SetDouble(IndexColumn::Previous, previous);
    row->SetDouble(IndexColumn::Close, close);
    row->SetDouble(IndexColumn::Change, close - previous);
    // The same for each index. The first test looks for it in millions with two decimals:
    // 1234567890 / 1000000 is shown as 1,234.57.
    row->SetDouble(IndexColumn::Value, 1234567890);
    const int colour = close > previous ? 0x00FF00 : close < previous ? 0x0000FF : 0x00FFFF;
    row->SetTextColour(IndexColumn::Close, colour);
    row->SetTextColour(IndexColumn::Change, colour);
    table.CommitRow();
}

using ticker_test_data::PutRate;

bool Shows(const TickerPicture& picture, const std::string& text)
{
    return ticker_test_data::FindText(picture, text) != nullptr;
}

/// Pixels of the capture's area that are not black.
int LitPixels(const wxImage& image, const wxRect& area)
{
    int lit = 0;
    // GetBottom and GetRight name the last pixel inside the area, hence <=. The image's own size
    // also bounds the loops, so an area reaching past the capture is cut off there; its top left
    // corner must not be negative.
    for (int y = area.GetTop(); y <= area.GetBottom() && y < image.GetHeight(); ++y)
        for (int x = area.GetLeft(); x <= area.GetRight() && x < image.GetWidth(); ++x)
            lit += image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) > 0 ? 1 : 0;
    return lit;
}

/// Measures as the DC's own GetTextExtent does, in the ticker's fonts.
class ExtentMeasurer : public TickerTextMeasurer
{
public:
    // Keeps references only, so the DC and the ticker must both outlive the measurer.
    ExtentMeasurer(wxDC& dc, const StockTicker& ticker) : m_DC(dc), m_Ticker(ticker) {}
    int TextWidth(const std::string& text, TickerFont font) const override
    {
        wxCoord width = 0;
        // The font goes in as an argument, which leaves the font selected in the DC as it was. The
        // text is read as UTF-8, so an accented letter is measured as one character and not as its
        // bytes.
        m_DC.GetTextExtent(wxString::FromUTF8(text), &width, nullptr, nullptr, nullptr,
                           &m_Ticker.GetFont(font));
        return width;
    }

private:
    wxDC& m_DC;
    const StockTicker& m_Ticker;
};

/// A market of moved figures, with a code the glyph tables cannot place.
TickerSnapshot MovedMarket()
{
    TickerSnapshot snapshot;
    snapshot.HasIndices = true;
    snapshot.HasWorldAndRates = true;
    // The changes run through -1.25, 0 and 1.25 again and again, so the strip holds falling,
    // unchanged and rising figures. The values go from 1000.125 to 1412.625.
    for (int i = 0; i < 12; ++i)
        snapshot.Indices.push_back(
            {"IDX" + std::to_string(i), 1000.125 + 37.5 * i, 0x00FF00, (i % 3 - 1) * 1.25});
    snapshot.Indices.push_back({"SYARIAH\u00C9", 987.5, 0x00FFFF, 0});
    // Filled by position, so this list must follow the order of the fields. Previous, close and
    // change agree with each other: 7100.5 - 7000 = 100.5.
    snapshot.Composite = {true,         7000,  7100.5,        100.5,    1.43,     7150,    6990,
                          1234567890.0, 98765, 12345678900.0, 0x00FF00, 0x00FF00, 0x0000FF};
    snapshot.Issi = snapshot.Composite;
    // One entry for each code the snapshot class names, all with the same figures: 37920.25 -
    // 38000 = -79.75.
    for (const std::string& code : TickerSnapshot::WorldCodes())
        snapshot.WorldIndices.push_back({code, 38000, 37920.25, -79.75});
    for (const std::string& code : TickerSnapshot::RateCodes())
        snapshot.Rates.push_back({code, 16125.5});
    return snapshot;
}

// Compares text by text in order, so the two pictures must also have been built in the same order.
void ExpectSameLayout(const TickerPicture& shown, const TickerPicture& measured)
{
    EXPECT_EQ(shown.ContentWidth, measured.ContentWidth);
    // An assertion and not an expectation, because the loop below indexes both lists by the first
    // one's size. It leaves only this function; the calling test goes on.
    ASSERT_EQ(shown.Texts.size(), measured.Texts.size());
    for (std::size_t i = 0; i < shown.Texts.size(); ++i)
    {
        EXPECT_EQ(shown.Texts[i].Text, measured.Texts[i].Text);
        EXPECT_EQ(shown.Texts[i].Rect, measured.Texts[i].Rect) << shown.Texts[i].Text;
        EXPECT_EQ(shown.Texts[i].Width, measured.Texts[i].Width) << shown.Texts[i].Text;
    }
}

/// `picture` drawn by the ticker on a bitmap of `size`, with `texts` or
/// through the DC's own DrawText.
wxImage DrawnPicture(const StockTicker& ticker, const TickerPicture& picture, const wxSize& size,
                     CellTextCache* texts)
{
    wxBitmap bitmap(size, 24);
    wxMemoryDC dc(bitmap);
    ticker.DrawPicture(dc, size, picture, texts);
    // The bitmap has to be out of the DC before it is read back as an image.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// Lets a test play the mouse without a real pointer. The event is built by hand and processed
// before Mouse returns, so the ticker's state can be checked on the next line.
class TickerProbe : public StockTicker
{
public:
    using StockTicker::StockTicker;

    void Mouse(wxEventType type, int x, bool leftDown)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, 10));
        event.SetLeftDown(leftDown);
        event.SetEventObject(this);
        GetEventHandler()->ProcessEvent(event);
    }
};

// Holds the market and the frame for each test. A ticker is a child of the frame, so one that a
// test leaves open goes with it, while the market it reads from is still alive: members are
// destroyed only after the destructor's body has run.
class StockTickerTest : public ::testing::Test
{
protected:
    StockTickerTest()
    {
        // One rising, one falling and one unchanged index, so each of the three colours occurs.
        PutIndex(Indices(), "COMPOSITE", 7000, 7100.25);
        PutIndex(Indices(), "LQ45", 900, 890);
        PutIndex(Indices(), "ISSI", 210, 210);
        PutIndex(m_Market.GetWorldIndexTable().Table, "N225", 38000, 38120.5);
        PutIndex(m_Market.GetWorldIndexTable().Table, "FTSE", 8000, 8010);
        PutRate(m_Market.GetCurrencyTable().Table, "USDIDR", 16125);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Ticker", wxPoint(20, 20), wxSize(1000, 40));
    }
    ~StockTickerTest() override
    {
        m_Frame->Destroy();
        // Destroying a top-level window is only finished by the event loop, so it is run here,
        // before the market goes.
        PumpEvents();
    }

    DataTable& Indices() { return m_Market.GetIndexTable().Table; }

    // Returns a ticker that fills the frame's 1000 by 40 client area, already shown. The frame
    // owns it, but a test may delete it earlier. Its first pictures need not be there yet, so
    // callers wait for a strip width or rebuild the images themselves.
    TickerProbe* Open(bool syariah)
    {
        auto* ticker = new TickerProbe(m_Frame, m_Market, CommaLocale(), syariah);
        m_Frame->SetClientSize(1000, 40);
        ticker->SetSize(m_Frame->GetClientSize());
        m_Frame->Show();
        PumpEvents();
        return ticker;
    }

    MarketData m_Market;
    wxFrame* m_Frame = nullptr;
};

TEST_F(StockTickerTest, FillsScrollsAndRedrawsOnNewFigures)
{
    TickerProbe* ticker = Open(false);
    // The strip has no width until its images are built, so this waits for the first rebuild.
    ASSERT_TRUE(PumpUntil([&] { return ticker->GetScroll().GetLowerWidth() > 0; }));
    EXPECT_TRUE(Shows(ticker->GetLeftPicture(), "7,100.250"));
    EXPECT_TRUE(Shows(ticker->GetLeftPicture(), "1,234.57"));
    EXPECT_FALSE(Shows(ticker->GetLeftPicture(), "IHSG:"));
    EXPECT_TRUE(Shows(ticker->GetLowerPicture(), "LQ45"));
    EXPECT_TRUE(Shows(ticker->GetUpperPicture(), "N225"));
    // FTSE is in the table as well, so this shows that the strip picks certain codes instead of
    // listing the whole table.
    EXPECT_FALSE(Shows(ticker->GetUpperPicture(), "FTSE"));
    EXPECT_TRUE(Shows(ticker->GetUpperPicture(), "16,125"));
    EXPECT_GT(ticker->GetScroll().GetUpperWidth(), 0);

    // Both rows move, the upper one faster.
    const int upper = ticker->GetScroll().GetUpperOffset();
    const int lower = ticker->GetScroll().GetLowerOffset();
    // Waits for the slower row; once that has moved by a pixel, the faster one must have moved
    // too.
    ASSERT_TRUE(PumpUntil([&] { return ticker->GetScroll().GetLowerOffset() != lower; }));
    EXPECT_NE(ticker->GetScroll().GetUpperOffset(), upper);

    // What is shown is what the images hold: the left box and both strips are lit.
    const wxImage shown = CaptureWindow(ticker);
    ASSERT_TRUE(shown.IsOk());
    // The left box is taken as the first 550 pixels, the strips as the upper and lower 20 rows
    // beside it. The counts are low because they only have to tell drawn text from a black area.
    EXPECT_GT(LitPixels(shown, wxRect(0, 0, 550, 40)), 100);
    EXPECT_GT(LitPixels(shown, wxRect(550, 0, 450, 20)), 20);
    EXPECT_GT(LitPixels(shown, wxRect(550, 20, 450, 20)), 20);
    SaveScreenshot(ticker, "stock-ticker");

    // New figures reach the pictures at a later rebuild.
    PutIndex(Indices(), "LQ45", 900, 912.5);
    ASSERT_TRUE(PumpUntil([&] { return Shows(ticker->GetLowerPicture(), "912.500"); }));
    // The old figure must be gone, which shows that the row was replaced and not listed twice.
    EXPECT_FALSE(Shows(ticker->GetLowerPicture(), "890.000"));
    // Unlike LQ45 this code had no row before, so here a rebuild has to pick up an added row.
    PutRate(m_Market.GetCurrencyTable().Table, "SGDIDR", 11952.5);
    ASSERT_TRUE(PumpUntil([&] { return Shows(ticker->GetUpperPicture(), "SGDIDR"); }));
}

TEST_F(StockTickerTest, GlyphTablesMeasureAndDrawAsTheDcDoes)
{
    for (const bool syariah : {false, true})
    {
        TickerProbe* ticker = Open(syariah);
        const TickerSnapshot snapshot = MovedMarket();
        // Called directly with a fixed snapshot. No events are pumped afterwards, so the timer
        // cannot start a rebuild from the market's tables before the comparisons are done.
        ticker->RebuildImages(snapshot);

        // The places come from widths the DC's own measuring gives.
        wxBitmap scratch(10, 10, 24);
        wxMemoryDC dc(scratch);
        const ExtentMeasurer measurer(dc, *ticker);
        // The layout is the ticker's own, but fed with the DC's widths and the same translations.
        // Any difference in the places therefore comes from how the texts were measured.
        const TickerLayout layout(
            measurer, CommaLocale(),
            [](const std::string& text)
            { return std::string(wxGetTranslation(wxString::FromUTF8(text)).utf8_str()); });
        ExpectSameLayout(ticker->GetLowerPicture(), layout.LowerStrip(snapshot.Indices));
        ExpectSameLayout(ticker->GetUpperPicture(), layout.UpperStrip(snapshot.WorldIndices, snapshot.Rates));
        ExpectSameLayout(ticker->GetLeftPicture(),
                         layout.LeftBox(snapshot.Composite, snapshot.Issi, syariah));

        // The pixels are those of the DC's own DrawText, but for anti-aliasing.
        CellTextCache texts;
        // The pairs hold pointers so that the pictures are not copied. The strips are compared
        // over their first 2000 pixels; whatever lies further right falls outside the bitmap.
        for (const auto& [picture, size] :
             {std::pair{&ticker->GetLeftPicture(),
                        wxSize(StockTicker::LeftImageWidth, StockTicker::LeftImageHeight)},
              std::pair{&ticker->GetUpperPicture(), wxSize(2000, StockTicker::StripImageHeight)},
              std::pair{&ticker->GetLowerPicture(), wxSize(2000, StockTicker::StripImageHeight)}})
        {
            const wxImage reference = DrawnPicture(*ticker, *picture, size, nullptr);
            // Without this two black images would count as equal and the comparison would prove
            // nothing.
            EXPECT_GT(LitPixels(reference, wxRect(wxPoint(0, 0), size)), 200);
            EXPECT_EQ(DifferentPixels(DrawnPicture(*ticker, *picture, size, &texts), reference,
                                      kAntiAliasingTolerance),
                      0);
            // Again from the tables the first drawing filled.
            EXPECT_EQ(DifferentPixels(DrawnPicture(*ticker, *picture, size, &texts), reference,
                                      kAntiAliasingTolerance),
                      0);
        }
        // Deleted here so that the second pass has the frame to itself.
        delete ticker;
    }
}

TEST_F(StockTickerTest, AFallingIndexKeepsItsChangeClearOfTheLabel)
{
    // A wide change: four digits before the point and two minus signs, in
    // the font the ticker draws with.
    TickerProbe* ticker = Open(false);
    TickerSnapshot snapshot = MovedMarket();
    snapshot.Composite.Change = -1234.567;
    snapshot.Composite.ChangePercent = -14.56;
    snapshot.Composite.ChangeColour = TickerLayout::Red;
    ticker->RebuildImages(snapshot);

    const TickerPicture& left = ticker->GetLeftPicture();
    // Label and change point into the picture's own list, so they hold only until the next
    // rebuild. None can start here, as no events are pumped.
    const TickerText* label =
        ticker_test_data::FindText(left, std::string(wxGetTranslation("Chg:").utf8_str()));
    const TickerText* change = nullptr;
    // Matched by its beginning, because the percentage may follow the change in the same text.
    for (const TickerText& text : left.Texts)
        if (text.Text.starts_with("-1,234.567"))
            change = &text;
    ASSERT_NE(label, nullptr);
    ASSERT_NE(change, nullptr);
    wxBitmap scratch(10, 10, 24);
    wxMemoryDC dc(scratch);
    const ExtentMeasurer measurer(dc, *ticker);
    const int labelEnd = label->Rect.X + measurer.TextWidth(label->Text, TickerFont::Small);
    // The change is right-aligned, so its visible left edge is the rectangle's right edge less the
    // text's width. With X 100, a rectangle of 120 and a text of 90 it would start at 130, and
    // that has to lie beyond the label's end.
    EXPECT_GT(change->Rect.X + change->Rect.Width - change->Width, labelEnd);
    // Nor does it reach the next column's label.
    const TickerText* next =
        ticker_test_data::FindText(left, std::string(wxGetTranslation("Fr:").utf8_str()));
    ASSERT_NE(next, nullptr);
    EXPECT_LT(change->Rect.X + change->Rect.Width, next->Rect.X);

    // Nothing red is drawn where the label stands.
    CellTextCache texts;
    const wxImage image = DrawnPicture(*ticker, left, wxSize(StockTicker::LeftImageWidth, 41), &texts);
    int red = 0;
    // Strong red with little green counts as red. White and yellow pixels have much green too, so
    // the label's own text is not counted in either colour.
    for (int y = label->Rect.Y; y < label->Rect.Y + 20; ++y)
        for (int x = label->Rect.X; x <= labelEnd; ++x)
            red += image.GetRed(x, y) > 128 && image.GetGreen(x, y) < 64 ? 1 : 0;
    EXPECT_EQ(red, 0);
}

// The main window's index figures in the Indonesian format, as wide as a
// busy day makes them, at the widths of the commonest screens: every figure
// of the left box lies whole inside it, none under another text, and the box
// fits the window.
TEST_F(StockTickerTest, TheIndexFiguresShowWholeInTheirBoxAtEveryScreenWidth)
{
    // Changes a row the fixture has already made, so a missing one is a failure. Previous and
    // change fit the close: 7078.19 has 7201.646 before it and a change of -123.456. The
    // percentage is not worked out from them; it is set for its width.
    const auto put = [&](const std::string& code, double close)
    {
        DataTable::ScopedLock lock(Indices());
        DataRow* row = Indices().FindRow(code);
        ASSERT_NE(row, nullptr);
        row->SetDouble(IndexColumn::Previous, close + 123.456);
        row->SetDouble(IndexColumn::Close, close);
        row->SetDouble(IndexColumn::Change, -123.456);
        row->SetDouble(IndexColumn::ChangePercent, -17.55);
        row->SetDouble(IndexColumn::High, close + 1234.567);
        row->SetDouble(IndexColumn::Low, close - 1234.567);
        row->SetDouble(IndexColumn::Volume, 98765432109.0);
        row->SetDouble(IndexColumn::Frequency, 9876543);
        row->SetDouble(IndexColumn::Value, 23456789012345.0);
        // The row is changed in place, with no begin or commit, so the version is raised here,
        // still under the lock.
        Indices().IncrementVersion();
    };
    put("COMPOSITE", 7078.19);
    put("ISSI", 1214.58);
    // Shared by all passes. A bitmap may be selected into only one DC at a time, which holds
    // because each pass's DC is gone before the next begins.
    wxBitmap scratch(10, 10, 24);
    for (const int width : {1024, 1366, 1600})
        for (const bool syariah : {false, true})
        {
            SCOPED_TRACE(std::to_string(width) + (syariah ? " px, syariah" : " px"));
            m_Frame->SetClientSize(width, 40);
            // Made by hand instead of through Open, which would set the width to 1000 and use the
            // comma format.
            auto* ticker = new TickerProbe(m_Frame, m_Market, DotLocale(), syariah);
            ticker->SetSize(m_Frame->GetClientSize());
            m_Frame->Show();
            // Waits for a figure the variant must show, in the dot format: 1214.58 becomes
            // 1.214,580 for ISSI, and 7078.19 becomes 7.078,190 for COMPOSITE.
            ASSERT_TRUE(PumpUntil(
                [&] { return Shows(ticker->GetLeftPicture(), syariah ? "1.214,580" : "7.078,190"); }));
            const TickerPicture& left = ticker->GetLeftPicture();
            EXPECT_LE(left.ContentWidth, ticker->GetClientSize().x) << "the box shows whole";
            EXPECT_LE(left.ContentWidth, StockTicker::LeftImageWidth);

            // Where each text stands as the ticker draws it, in its own font's widths.
            wxMemoryDC dc(scratch);
            const ExtentMeasurer measurer(dc, *ticker);
            std::vector<wxRect> drawn;
            for (const TickerText& text : left.Texts)
            {
                // Measured afresh with the DC, while the start of a right-aligned text comes from
                // the width stored in the picture, as that is where it is drawn. A stored width
                // that is too small would then show up as a text running past its box.
                const int textWidth = measurer.TextWidth(text.Text, text.Font);
                const int x = text.Alignment == TickerText::Align::Right
                                  ? text.Rect.X + text.Rect.Width - text.Width
                                  : text.Rect.X;
                const int height = text.Font == TickerFont::Big ? 40 : 19;
                drawn.emplace_back(x, text.Rect.Y, textWidth, height);
                EXPECT_GE(x, 0) << text.Text;
                EXPECT_LE(x + textWidth, left.ContentWidth) << text.Text;
            }
            // Takes each pair once.
            for (std::size_t i = 0; i < drawn.size(); ++i)
                for (std::size_t j = i + 1; j < drawn.size(); ++j)
                {
                    // The box's rectangles always shared their edge pixel.
                    wxRect one = drawn[i];
                    // Takes one pixel off the left and the right, so that texts may touch: one
                    // covering columns 10 to 29 is tested as 11 to 28.
                    one.Deflate(1, 0);
                    EXPECT_FALSE(one.Intersects(drawn[j]))
                        << left.Texts[i].Text << " over " << left.Texts[j].Text;
                }
            delete ticker;
        }
}

TEST_F(StockTickerTest, SyariahUserSeesCompositeAndIssiLines)
{
    TickerProbe* ticker = Open(true);
    ASSERT_TRUE(PumpUntil([&] { return ticker->GetScroll().GetLowerWidth() > 0; }));
    EXPECT_TRUE(Shows(ticker->GetLeftPicture(), "IHSG:"));
    EXPECT_TRUE(Shows(ticker->GetLeftPicture(), "ISSI:"));
    // The fixture's ISSI close of 210, which shows that the second line takes its figures from its
    // own row.
    EXPECT_TRUE(Shows(ticker->GetLeftPicture(), "210.000"));
}

TEST_F(StockTickerTest, DraggingMovesBothRowsWithTheClosedHand)
{
    TickerProbe* ticker = Open(false);
    ASSERT_TRUE(PumpUntil([&] { return ticker->GetScroll().GetUpperWidth() > 60; }));
    EXPECT_FALSE(ticker->IsClosedHandShown());

    // Events are handled here without the loop, so no scroll tick comes between.
    const TickerScroll before = ticker->GetScroll();
    ticker->Mouse(wxEVT_LEFT_DOWN, 700, true);
    EXPECT_TRUE(ticker->IsClosedHandShown());
    ticker->Mouse(wxEVT_MOTION, 690, true);
    // The expected offsets come from a copy taken before the press and moved by the same 10
    // pixels. The pointer goes left from 700 to 690, which counts as a positive drag.
    TickerScroll expected = before;
    expected.Drag(10);
    EXPECT_EQ(ticker->GetScroll().GetUpperOffset(), expected.GetUpperOffset());
    EXPECT_EQ(ticker->GetScroll().GetLowerOffset(), expected.GetLowerOffset());
    // To the right past the beginning: the end.
    ticker->Mouse(wxEVT_MOTION, 690 + ticker->GetScroll().GetUpperOffset() + 1, true);
    // The pointer went one pixel further right than the offset allowed. That would leave -1, so
    // the upper row goes round to its full width.
    EXPECT_EQ(ticker->GetScroll().GetUpperOffset(), ticker->GetScroll().GetUpperWidth());
    ticker->Mouse(wxEVT_LEFT_UP, 690, false);
    EXPECT_FALSE(ticker->IsClosedHandShown());
    // Moving with the button up must not bring the closed hand back.
    ticker->Mouse(wxEVT_MOTION, 600, false);
    EXPECT_FALSE(ticker->IsClosedHandShown());
}

/// A ticker whose rebuilds run `runStarts` on the worker before they read anything.
class HeldRebuildProbe : public TickerProbe
{
public:
    HeldRebuildProbe(wxWindow* parent, MarketData& market, std::function<void()> runStarts)
        : TickerProbe(parent, market, CommaLocale(), false)
    {
        // Set once the base class is built; the hook then runs on the worker's thread, so whatever
        // it captures must outlive the ticker.
        GetRebuildWorker().SetRunStartHook(std::move(runStarts));
    }
};

TEST_F(StockTickerTest, ClosingDuringARebuildWaitsForIt)
{
    // The first rebuild is held on its worker until the ticker has begun to
    // close; the ticker must not be gone before that run has ended.
    std::atomic<const TickerRebuild*> rebuild{nullptr};
    // Both flags are set on the worker and read by the test, hence atomic.
    std::atomic<bool> entered{false};
    std::atomic<bool> ended{false};
    auto* ticker = new HeldRebuildProbe(m_Frame, m_Market,
                                        [&]
                                        {
                                            // Tells the test that a run is now held on the worker,
                                            // so that the delete below falls in the middle of it.
                                            entered.store(true);
                                            // Ends when the ticker's destruction marks the rebuild
                                            // as closing. The limit of 60 seconds keeps the worker
                                            // from hanging for good if that mark never comes.
                                            WaitFor([&] { return rebuild.load()->IsClosing(); },
                                                    std::chrono::seconds(60));
                                            ended.store(true);
                                        });
    // Runs start from the ticker's timer, so none has begun yet.
    rebuild.store(&ticker->GetRebuild());
    ticker->SetSize(m_Frame->GetClientSize());
    m_Frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return entered.load(); }));

    // Must block until the held run is over: the closing mark releases the hook, the hook sets
    // ended, and only then may the delete return. A delete that did not wait could come back with
    // ended still false.
    delete ticker;
    EXPECT_TRUE(ended.load()) << "the ticker went while its rebuild still ran";
}

} // namespace stock_ticker_test
