// CustomButton driven with real pointer and key input on the (Xvfb) display.
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/CustomButton.h"

namespace
{
// The three colours differ clearly, so a single face pixel tells whether the button is idle
// (Face), pressed (Text) or focused (FocusFace).
const wxColour Face(0, 0, 0);
const wxColour Text(240, 240, 240);
const wxColour FocusFace(40, 40, 40);

// Places the button below a plain panel that serves as a neutral spot for focus and pointer. Tests
// send simulated input, pump events so that it is delivered, then read the click counters, the
// button's state and one pixel of its face.
class CustomButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "CustomButton", wxPoint(50, 50), wxSize(320, 160));
        auto* panel = new wxPanel(m_Frame);
        m_Other = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(120, 40));
        m_Button = new CustomButton(panel, 1000, "Submit", wxDefaultPosition, wxDefaultSize, 3);
        m_Button->SetBackgroundColour(Face);
        m_Button->FaceColour = Face;
        m_Button->TextColour = Text;
        m_Button->FocusFaceColour = FocusFace;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Other, 0, wxALL, 10);
        sizer->Add(m_Button, 0, wxALL, 10);
        panel->SetSizer(sizer);
        // The parent's handler counts only events that carry the button's id and travelled up from
        // it, while the one on the button counts those that reach the button itself.
        panel->Bind(wxEVT_BUTTON,
                    [this](wxCommandEvent& event)
                    {
                        if (event.GetId() == 1000)
                            ++m_Clicks;
                    });
        m_Button->Bind(wxEVT_BUTTON,
                       [this](wxCommandEvent& event)
                       {
                           ++m_OwnClicks;
                           // Without Skip() the event would end at this handler and m_Clicks would
                           // stay 0.
                           event.Skip();
                       });
        m_Frame->Show();
        m_Frame->Raise();
        PumpEvents(10);
        // Moves the focus away from the button, so each test starts from the idle look and can
        // tell whether its own input brought the focus there.
        m_Other->SetFocus();
        PumpEvents();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
    }

    wxPoint ButtonCentre() const { return m_Button->GetScreenRect().GetPosition() + m_Button->GetSize() / 2; }
    wxPoint OutsideButton() const { return m_Other->GetScreenRect().GetPosition() + wxPoint(20, 20); }

    // A pixel of the face away from the caption.
    wxColour FacePixel() const
    {
        // Captures afresh on each call, so events must be pumped first for a repaint to be seen.
        // Column 4 at half height lies near the left edge, clear of the centred caption.
        const wxImage shot = CaptureWindow(m_Button);
        const int y = shot.GetHeight() / 2;
        return wxColour(shot.GetRed(4, y), shot.GetGreen(4, y), shot.GetBlue(4, y));
    }

    wxFrame* m_Frame = nullptr;
    wxPanel* m_Other = nullptr;
    CustomButton* m_Button = nullptr;
    int m_Clicks = 0;
    /// Clicks seen by a handler bound on the button itself.
    int m_OwnClicks = 0;
    wxUIActionSimulator m_Sim;
};
} // namespace

TEST_F(CustomButtonTest, ClickQueuesOneButtonEventThatReachesTheButtonAndItsParentAndTakesTheFocus)
{
    EXPECT_EQ(FacePixel(), Face);
    m_Sim.MouseMove(ButtonCentre());
    PumpEvents();
    // Press and release are sent apart, with events pumped between them, because the pressed state
    // exists only in that interval.
    m_Sim.MouseDown();
    PumpEvents();
    EXPECT_TRUE(m_Button->IsPressed());
    EXPECT_EQ(FacePixel(), Text) << "a pressed button swaps face and text";
    EXPECT_EQ(m_Clicks, 0) << "the press alone is no click";

    m_Sim.MouseUp();
    PumpEvents();
    EXPECT_FALSE(m_Button->IsPressed());
    EXPECT_EQ(m_Clicks, 1);
    EXPECT_EQ(m_OwnClicks, 1) << "a handler bound on the button sees the click too";
    EXPECT_TRUE(m_Button->HasFocus());
    // The face does not return to its idle colour, as the completed click has left the focus on
    // the button.
    EXPECT_EQ(FacePixel(), FocusFace);
}

TEST_F(CustomButtonTest, PressDraggedOutAndReleasedElsewhereIsNoClick)
{
    m_Sim.MouseMove(ButtonCentre());
    PumpEvents();
    m_Sim.MouseDown();
    PumpEvents();
    ASSERT_TRUE(m_Button->IsPressed());

    // The mouse button is still held during this move, so the release below happens over the other
    // panel.
    m_Sim.MouseMove(OutsideButton());
    PumpEvents();
    EXPECT_FALSE(m_Button->IsPressed()) << "leaving the button releases it";
    m_Sim.MouseUp();
    PumpEvents();
    EXPECT_EQ(m_Clicks, 0);
    // The focus must not follow from the press alone: an abandoned press leaves it off the button.
    EXPECT_FALSE(m_Button->HasFocus());
    EXPECT_EQ(FacePixel(), Face) << "back to the idle look";
}

TEST_F(CustomButtonTest, EnterSpaceAndKeypadEnterClickTheFocusedButton)
{
    m_Button->SetFocus();
    PumpEvents();
    // Simulated keys go to whichever window has the focus, so without it the counts below would
    // say nothing about the button.
    ASSERT_TRUE(m_Button->HasFocus());
    for (int key : {WXK_RETURN, WXK_SPACE, WXK_NUMPAD_ENTER})
    {
        m_Sim.Char(key);
        PumpEvents();
    }
    EXPECT_EQ(m_Clicks, 3);
    // An ordinary character leaves the count at 3, which shows that the button picks out its keys
    // instead of reacting to any key press.
    m_Sim.Char('a');
    PumpEvents();
    EXPECT_EQ(m_Clicks, 3);
}

TEST_F(CustomButtonTest, DisabledButtonIgnoresClicksAndShowsTheDisabledFace)
{
    m_Button->Disable();
    PumpEvents();
    // The fixture leaves this colour alone, so the check compares with the button's own default.
    EXPECT_EQ(FacePixel(), m_Button->DisabledFaceColour);
    m_Sim.MouseMove(ButtonCentre());
    m_Sim.MouseClick();
    PumpEvents();
    EXPECT_EQ(m_Clicks, 0);

    m_Button->Enable();
    PumpEvents();
    // The button never gained the focus while disabled, so enabling it brings back Face and not
    // FocusFace.
    EXPECT_EQ(FacePixel(), Face);
}
