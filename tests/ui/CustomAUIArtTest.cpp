// The notebook and toolbar looks, read back from the display's pixels.
#include <memory>

#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomAUIMaterialTabArt.h"
#include "ui/CustomAUITabArt.h"
#include "ui/CustomAUIToolbarArt.h"
#include "ui/CustomAuiNoteBook.h"

namespace
{
// Active and Strip are both handed to the material art and expected back from the screen, so the
// two must stay distinct from each other and from the normal tab colours used below.
const wxColour Active(0, 150, 136);
const wxColour Strip(69, 90, 100);

// Has no bounds check of its own, so x and y must lie inside the image; Count clamps its loops
// before it calls this.
wxColour At(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Each channel is judged alone: with the tolerance of 3, (58, 58, 58) matches (61, 58, 55) but not
// (62, 58, 58).
bool Near(const wxColour& a, const wxColour& b, int tolerance = 3)
{
    return std::abs(a.Red() - b.Red()) <= tolerance && std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

// Pixels of a rectangle of an image that pass a test.
template <typename Test>
int Count(const wxImage& image, const wxRect& rect, Test test)
{
    int count = 0;
    // GetBottom() is the last row inside the rectangle, hence the + 1 for an exclusive end: y = 5
    // with height 10 scans rows 5 to 14. The clamping lets a rectangle reach past the image, and
    // one wholly outside counts 0.
    for (int y = std::max(rect.y, 0); y < std::min(rect.GetBottom() + 1, image.GetHeight()); ++y)
    {
        for (int x = std::max(rect.x, 0); x < std::min(rect.GetRight() + 1, image.GetWidth()); ++x)
            count += test(At(image, x, y)) ? 1 : 0;
    }
    return count;
}

// The threshold lets in slightly blended glyph pixels, yet stays above the light tab colour (200,
// 200, 200), so that background is never counted as white text.
bool IsWhite(const wxColour& c)
{
    return c.Red() > 220 && c.Green() > 220 && c.Blue() > 220;
}

bool IsBlack(const wxColour& c)
{
    return c.Red() < 40 && c.Green() < 40 && c.Blue() < 40;
}

wxBitmap Square(const wxColour& colour)
{
    wxBitmap bitmap(16, 16);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(colour));
    dc.Clear();
    // The bitmap has to be released from the DC before it is handed on, since wxWidgets does not
    // allow a bitmap still selected into a DC to be used freely elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// Clone() returns a new object that the caller owns, so each result goes straight into a
// unique_ptr of the base type and is then cast back to check its real class.
TEST(CustomAUIArtTest, ClonesKeepOrResetTheirColours)
{
    std::unique_ptr<wxAuiTabArt> grey(CustomAUITabArt(wxColour(10, 20, 30)).Clone());
    EXPECT_NE(dynamic_cast<CustomAUITabArt*>(grey.get()), nullptr);

    // The original is a temporary that dies at the end of this statement, so the strip colour read
    // below must be held by the clone itself.
    std::unique_ptr<wxAuiTabArt> material(CustomAUIMaterialTabArt(*wxBLUE, Active, Strip).Clone());
    ASSERT_NE(dynamic_cast<CustomAUIMaterialTabArt*>(material.get()), nullptr);
    EXPECT_EQ(static_cast<CustomAUIMaterialTabArt*>(material.get())->GetStripColour(), Strip);

    // The colours and the flag all differ from the values expected of the clone (128, 64 and
    // true), so a clone that copied its source would fail each check.
    CustomAUIToolbarArt dark(wxColour(48, 48, 48), wxColour(32, 32, 32), false);
    std::unique_ptr<wxAuiToolBarArt> clone(dark.Clone());
    auto* copy = dynamic_cast<CustomAUIToolbarArt*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetBaseColour(), wxColour(128, 128, 128)) << "a clone is a default art";
    EXPECT_EQ(copy->GetHighlightColour(), wxColour(64, 64, 64));
    EXPECT_TRUE(copy->IsDarkPress());
    EXPECT_EQ(CustomAUIToolbarArt::DisabledTextColour(), wxColour(153, 153, 153));
}

// Puts two notebooks with the same pages into one frame, differing only in the normal tab colour,
// so that one test can compare the text colour chosen on a darker and on a lighter tab.
class MaterialTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Material tabs", wxPoint(30, 30), wxSize(520, 260));
        auto* panel = new wxPanel(m_Frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_Dark = AddNotebook(panel, sizer, wxColour(109, 110, 112));
        m_Light = AddNotebook(panel, sizer, wxColour(200, 200, 200));
        panel->SetSizer(sizer);
        // The tests read pixels from the display, so the frame must be shown, on top and painted
        // before a test body runs; the pumped events give it time for that.
        m_Frame->Show();
        m_Frame->Raise();
        PumpEvents(10);
    }

    void TearDown() override
    {
        // Destroy() on a top-level window only schedules the deletion. Pumping events afterwards
        // lets it happen before the next test opens its own frame; the panel and notebooks go with
        // their parent.
        m_Frame->Destroy();
        PumpEvents();
    }

    static CustomAuiNoteBook* AddNotebook(wxWindow* parent, wxSizer* sizer, const wxColour& normal)
    {
        auto* book = new CustomAuiNoteBook(parent, wxID_ANY, wxDefaultPosition, wxSize(500, 110),
                                           wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS);
        // The notebook takes ownership of the art provider, so nothing here deletes it, and each
        // notebook needs an instance of its own.
        book->SetArtProvider(new CustomAUIMaterialTabArt(normal, Active, Strip));
        for (const char* caption : {"Watchlist", "Order Book", "Running Trade"})
        {
            auto* page = new wxPanel(book);
            page->SetBackgroundColour(*wxWHITE);
            book->AddPage(page, caption, false);
        }
        // The pages are added unselected; this makes tab 0 the active one, which the test relies
        // on when it reads page 0 as active and page 1 as inactive.
        book->SetSelection(0);
        sizer->Add(book, 1, wxEXPAND | wxALL, 4);
        return book;
    }

    wxFrame* m_Frame = nullptr;
    CustomAuiNoteBook* m_Dark = nullptr;
    CustomAuiNoteBook* m_Light = nullptr;
};

TEST_F(MaterialTabsTest, TabsAndStripInTheSkinColours)
{
    struct Case
    {
        CustomAuiNoteBook* book;
        wxColour normal;
        bool blackText;
    };
    for (const Case& c :
         {Case{m_Dark, wxColour(109, 110, 112), false}, Case{m_Light, wxColour(200, 200, 200), true}})
    {
        // Names the tab colour in any failure message, as both cases run through the same checks.
        SCOPED_TRACE(c.normal.GetAsString().utf8_string());
        // An unsplit notebook has a single tab control, and at() throws rather than reading out of
        // range if there is none.
        wxAuiTabCtrl* tabs = c.book->GetTabControls().at(0);
        const wxImage shot = CaptureWindow(tabs);
        const wxRect active = tabs->GetPage(0).rect;
        const wxRect inactive = tabs->GetPage(1).rect;
        // Stops here if the tabs have not been laid out, since the sample points below would mean
        // nothing in an empty rectangle.
        ASSERT_GT(active.width, 20);

        // Three pixels in from the left edge, at half height, is background beside the caption, so
        // an exact match is possible where text pixels would be blended.
        EXPECT_EQ(At(shot, active.x + 3, active.y + active.height / 2), Active);
        EXPECT_GT(Count(shot, active, IsWhite), 5) << "white text on the active tab";
        EXPECT_EQ(At(shot, inactive.x + 4, inactive.y + 4), c.normal);
        // Both counts cover the whole tab, background included. A result of zero for the opposite
        // shade therefore shows that neither the text nor the fill uses it.
        const int white = Count(shot, inactive, IsWhite);
        const int black = Count(shot, inactive, IsBlack);
        if (c.blackText)
        {
            EXPECT_GT(black, 5);
            EXPECT_EQ(white, 0);
        }
        else
        {
            EXPECT_GT(white, 5);
            EXPECT_EQ(black, 0);
        }
        // Right of the tabs: the strip, over the base line in the normal colour.
        const int x = shot.GetWidth() - 60;
        // The sample column must lie beyond the last tab; longer captions or a narrower frame
        // could put a tab under it.
        EXPECT_EQ(At(shot, x, 2), Strip);
        EXPECT_EQ(At(shot, x, shot.GetHeight() - 2), c.normal);
    }
    SaveScreenshot(m_Frame, "notebook-material-tabs");
}

class ToolbarArtTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Toolbar", wxPoint(30, 30), wxSize(520, 120));
        m_Bar = new wxAuiToolBar(m_Frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                 wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_TEXT);
        // The bar owns this art. The final true switches on the dark press that the hover check at
        // the end of the test depends on.
        m_Bar->SetArtProvider(new CustomAUIToolbarArt(Base, Highlight, true));
        m_Bar->AddTool(BuyId, "Buy", Square(wxColour(40, 170, 80)));
        m_Bar->AddTool(SellId, "Sell", Square(wxColour(200, 50, 50)));
        m_Bar->AddTool(PortfolioId, "Portfolio", Square(wxColour(70, 120, 200)));
        // This longer overload takes a separate bitmap for the disabled state. Its grey of 90 is
        // neither white nor the disabled text colour of 153, so the pixel counts for this tool see
        // its label alone.
        m_Bar->AddTool(WithdrawId, "Withdraw", Square(wxColour(120, 100, 40)), Square(wxColour(90, 90, 90)),
                       wxITEM_NORMAL, "", "", nullptr);
        m_Bar->EnableTool(WithdrawId, false);
        // Realize() lays out the tools, so it must follow the last AddTool; GetToolRect gives
        // usable rectangles only after it.
        m_Bar->Realize();
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Bar, 0, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Raise();
        PumpEvents(10);
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    // A pixel of the tool's own background: left of its centred bitmap and label.
    wxColour ToolBackground(const wxImage& shot, int id) const
    {
        const wxRect rect = m_Bar->GetToolRect(id);
        return At(shot, rect.x + 2, rect.y + rect.height / 2);
    }

    static constexpr int BuyId = 7001;
    static constexpr int SellId = 7002;
    static constexpr int PortfolioId = 7003;
    static constexpr int WithdrawId = 7004;
    const wxColour Base{48, 48, 48};
    const wxColour Highlight{32, 32, 32};
    wxFrame* m_Frame = nullptr;
    wxAuiToolBar* m_Bar = nullptr;
};

TEST_F(ToolbarArtTest, DarkToolbarByState)
{
    wxImage shot = CaptureWindow(m_Bar);
    // The sizer stretches the bar across the frame, so this column near the right edge lies past
    // the last tool and shows the bare gradient.
    const int right = shot.GetWidth() - 4;
    // The toolkit interpolates at pixel centres: the ends are within a step or two.
    EXPECT_TRUE(Near(At(shot, right, 0), Base.ChangeLightness(120)))
        << "the gradient starts light at the top: " << At(shot, right, 0).GetAsString().utf8_string();
    // ChangeLightness blends towards white above 100 and towards black below it: a channel of 48
    // becomes 89 at 120 and 38 at 80, a gap far wider than the tolerance of 3.
    EXPECT_TRUE(Near(At(shot, right, shot.GetHeight() - 1), Base.ChangeLightness(80)))
        << At(shot, right, shot.GetHeight() - 1).GetAsString();

    EXPECT_EQ(ToolBackground(shot, BuyId), Highlight.ChangeLightness(96));
    const wxRect buy = m_Bar->GetToolRect(BuyId);
    EXPECT_GT(Count(shot, buy, IsWhite), 5) << "white label";

    // The disabled tool: no background of its own, grey text.
    const wxRect withdraw = m_Bar->GetToolRect(WithdrawId);
    // The gradient changes from top to bottom, so the tool is compared with a bare pixel at the
    // same height; equality means nothing was painted over the bar there.
    EXPECT_EQ(ToolBackground(shot, WithdrawId), At(shot, right, withdraw.y + withdraw.height / 2));
    const wxColour grey = CustomAUIToolbarArt::DisabledTextColour();
    EXPECT_GT(Count(shot, withdraw, [&](const wxColour& c) { return c == grey; }), 3);
    EXPECT_EQ(Count(shot, withdraw, IsWhite), 0);
    SaveScreenshot(m_Frame, "toolbar-art-dark");

    // Hovered, a tool takes the pressed brush (dark press on).
    wxUIActionSimulator mouse;
    // The simulator moves the real pointer and expects screen coordinates, while the tool
    // rectangle is relative to the bar.
    mouse.MouseMove(m_Bar->ClientToScreen(buy.GetPosition() + buy.GetSize() / 2));
    // The hover repaint arrives some time after the move, so the bar is captured again on each
    // try. Highlight's 32 gives 30 at rest and 25 when hovered, which an exact comparison tells
    // apart.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            shot = CaptureWindow(m_Bar);
            return ToolBackground(shot, BuyId) == Highlight.ChangeLightness(80);
        }))
        << ToolBackground(shot, BuyId).GetAsString();
    // Parks the pointer on the empty end of the bar so that it does not stay over the Buy tool.
    mouse.MouseMove(m_Bar->ClientToScreen(wxPoint(right, 2)));
    PumpEvents();
}
} // namespace
