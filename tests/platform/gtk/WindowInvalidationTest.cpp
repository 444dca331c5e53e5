#include <vector>

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/region.h>

#include "platform/gtk/PaintClip.h"
#include "platform/gtk/WindowInvalidation.h"
#include "tests/support/GuiTestHelpers.h"

namespace
{
/// A window that keeps what each paint reached, exactly.
class PaintedParts : public wxWindow
{
public:
    explicit PaintedParts(wxWindow* parent) : wxWindow(parent, wxID_ANY, wxPoint(10, 10), wxSize(200, 100))
    {
        Bind(wxEVT_PAINT,
             [this](wxPaintEvent&)
             {
                 wxPaintDC dc(this);
                 std::vector<wxRect> parts;
                 ASSERT_TRUE(GetClipRectangles(dc, parts));
                 ++paints;
                 for (const wxRect& part : parts)
                     painted.Union(part);
             });
    }
    int paints = 0;
    wxRegion painted;
};

wxRegion RegionOf(const std::vector<wxRect>& rects)
{
    wxRegion region;
    for (const wxRect& rect : rects)
        region.Union(rect);
    return region;
}
} // namespace

// What is noted reaches the toolkit on the flush, as one repaint of exactly those parts.
TEST(WindowInvalidation, NotedPartsAreRepaintedTogetherOnTheFlush)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Invalidation", wxDefaultPosition, wxSize(300, 200));
    auto* window = new PaintedParts(frame);
    frame->Show();
    ASSERT_TRUE(PumpUntil([&] { return window->paints > 0; }));
    PumpEvents();
    const std::vector<wxRect> parts{{5, 5, 20, 10}, {25, 5, 30, 10}, {150, 60, 40, 30}, {0, 90, 10, 10}};
    {
        WindowInvalidation damage(*window);
        for (const wxRect& part : parts)
            damage.Add(part);
        damage.Add(wxRect(80, 80, 0, 5)); // nothing
        window->paints = 0;
        window->painted.Clear();
        window->Update();
        EXPECT_EQ(window->paints, 0) << "nothing reaches the toolkit before the flush";
        damage.Flush();
        window->Update();
        EXPECT_EQ(window->paints, 1);
        wxRegion expected = RegionOf(parts);
        expected.Xor(window->painted);
        EXPECT_TRUE(expected.IsEmpty()) << "exactly the parts noted";

        // A flush with nothing noted, and the end of the batch after a flush, repaint nothing.
        damage.Flush();
    }
    window->Update();
    EXPECT_EQ(window->paints, 1);

    // A hidden window has nothing to repaint.
    window->Hide();
    {
        WindowInvalidation damage(*window);
        damage.Add(wxRect(0, 0, 50, 50));
    }
    window->Show();
    PumpEvents();
    frame->Destroy();
    PumpEvents();
}
