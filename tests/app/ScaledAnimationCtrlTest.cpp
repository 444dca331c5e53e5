// The scaled animation control on the display: frames drawn smaller and
// centred, played in a loop, disposed of in their scaled place, and the
// generic control's sizes.
#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "app/ScaledAnimationCtrl.h"
#include "tests/app/TestPictures.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"

namespace
{
class ScaledAnimationCtrlTest : public ::testing::Test
{
protected:
    ScaledAnimationCtrlTest()
    {
        WriteGif("banner.gif", wxSize(200, 80), {{Red}, {Green}}, 100);
        m_Animation = ScaledAnimationCtrl::CreateCompatibleAnimation();
        EXPECT_TRUE(m_Animation.LoadFile("banner.gif", wxANIMATION_TYPE_GIF));
        m_Frame = new wxFrame(nullptr, wxID_ANY, "animation", wxPoint(40, 40), wxSize(300, 200));
        m_Frame->Show();
    }
    ~ScaledAnimationCtrlTest() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    static wxColour Pixel(const wxImage& image, int x, int y)
    {
        return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
    }

    /// The control's pixel at (x, y) as the display shows it.
    static wxColour PixelAt(ScaledAnimationCtrl* control, int x, int y)
    {
        return Pixel(CaptureWindow(control), x, y);
    }

    /// Waits (up to 10 s) until the control shows `colour` at (x, y); `shown`
    /// gets that capture. The capture is kept, not taken again, because the
    /// animation moves on meanwhile.
    static bool Shows(ScaledAnimationCtrl* control, const wxColour& colour, wxImage* shown = nullptr,
                      int x = 70, int y = 20)
    {
        wxImage image;
        bool seen = false;
        const bool done = PumpUntil(
            [&]
            {
                if (!seen)
                {
                    image = CaptureWindow(control);
                    seen = Pixel(image, x, y) == colour;
                }
                return seen;
            });
        if (shown)
            *shown = image;
        return done;
    }

    TempWorkDir m_WorkDir;
    wxAnimation m_Animation;
    wxFrame* m_Frame;
};

TEST_F(ScaledAnimationCtrlTest, FramesAreScaledAndCentredInTheControl)
{
    auto* control = new ScaledAnimationCtrl(m_Frame, wxID_ANY, wxNullAnimation, wxPoint(0, 0),
                                            wxSize(140, 40), wxAC_NO_AUTORESIZE | wxBORDER_NONE);
    control->SetBackgroundColour(Blue);
    control->SetAnimation(m_Animation);
    control->SetScale(0.375);
    EXPECT_EQ(control->ScaledFrameRect(0), wxRect(32, 5, 75, 30));
    PumpEvents();

    // The frame covers exactly (32, 5) to (106, 34); the rest is background.
    struct Probe
    {
        int x, y;
        wxColour colour;
    };
    const Probe stopped[] = {{32, 5, Red},    {106, 34, Red}, {70, 20, Red},  {31, 20, Blue},
                             {107, 20, Blue}, {70, 4, Blue},  {70, 35, Blue}, {0, 0, Blue}};
    for (const Probe& probe : stopped)
        EXPECT_EQ(PixelAt(control, probe.x, probe.y), probe.colour) << probe.x << "," << probe.y;

    // Playing shows the second frame in the same place, then starts again.
    ASSERT_TRUE(control->Play());
    EXPECT_TRUE(Shows(control, Green));
    EXPECT_EQ(PixelAt(control, 31, 20), Blue);
    EXPECT_EQ(PixelAt(control, 107, 20), Blue);
    EXPECT_TRUE(Shows(control, Red)) << "looped";
    EXPECT_TRUE(control->IsPlaying());
    control->Stop();
    EXPECT_FALSE(control->IsPlaying());
}

TEST_F(ScaledAnimationCtrlTest, AFrameRestoredToTheBackgroundClearsItsScaledPlace)
{
    // The second frame's left half is transparent: it shows what the first
    // frame's disposal left there.
    const struct
    {
        wxAnimationDisposal disposal;
        wxColour left;
    } cases[] = {{wxANIM_DONOTREMOVE, Red}, {wxANIM_TOBACKGROUND, Blue}};
    for (const auto& c : cases)
    {
        WriteGif("disposal.gif", wxSize(200, 80), {{Red, false, c.disposal}, {Green, true}}, 150);
        wxAnimation animation = ScaledAnimationCtrl::CreateCompatibleAnimation();
        ASSERT_TRUE(animation.LoadFile("disposal.gif", wxANIMATION_TYPE_GIF));
        auto* control = new ScaledAnimationCtrl(m_Frame, wxID_ANY, wxNullAnimation, wxPoint(0, 0),
                                                wxSize(140, 40), wxAC_NO_AUTORESIZE | wxBORDER_NONE);
        control->SetBackgroundColour(Blue);
        control->SetScale(0.375);
        control->SetAnimation(animation);
        ASSERT_TRUE(control->Play());
        wxImage shown;
        EXPECT_TRUE(Shows(control, Green, &shown, 100, 20));
        EXPECT_EQ(Pixel(shown, 40, 20), c.left);
        EXPECT_EQ(Pixel(shown, 20, 20), Blue);
        control->Destroy();
    }
}

TEST_F(ScaledAnimationCtrlTest, SetAnimationTakesTheUnscaledSizeUnlessToldNotTo)
{
    auto* empty = new ScaledAnimationCtrl(m_Frame, wxID_ANY);
    EXPECT_EQ(empty->GetBestSize(), wxSize(100, 100)) << "no animation";

    auto* fitting = new ScaledAnimationCtrl(m_Frame, wxID_ANY);
    fitting->SetScale(0.375);
    fitting->SetAnimation(m_Animation);
    EXPECT_EQ(fitting->GetBestSize(), wxSize(200, 80));
    EXPECT_EQ(fitting->GetSize(), wxSize(200, 80));
    EXPECT_EQ(fitting->ScaledFrameRect(1), wxRect(62, 25, 75, 30));

    auto* fixed = new ScaledAnimationCtrl(m_Frame, wxID_ANY, wxNullAnimation, wxPoint(0, 100), wxDefaultSize,
                                          wxAC_NO_AUTORESIZE);
    const wxSize before = fixed->GetSize();
    fixed->SetAnimation(m_Animation);
    EXPECT_EQ(fixed->GetSize(), before);
    EXPECT_EQ(fixed->GetBestSize(), wxSize(100, 100));
}
} // namespace
