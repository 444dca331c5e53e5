// The four-way selector on the display: which toggle is pressed, what its
// owner hears, and the colours the toolkit really shows.
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/OrderBoardPanel.h"
#include "ui/OrderBoardPanelEvent.h"

namespace
{
// An id of its own lets the click test check that the event carries this selector's id.
constexpr wxWindowID SelectorId = 4100;

// The owner of a selector, as an order dialog holds one.
class Owner : public wxPanel
{
public:
    explicit Owner(wxWindow* parent) : wxPanel(parent)
    {
        // Copies the three values out during the handler, because the event object does not
        // outlive its dispatch.
        Bind(EVT_ORDERBOARDPANEL,
             [this](OrderBoardPanelEvent& event)
             {
                 m_Choices.push_back(event.GetSelection());
                 m_Ids.push_back(event.GetId());
                 m_Sources.push_back(event.GetEventObject());
             });
        // Pending events are handled in the order they were queued, so once this count rises, a
        // choice queued before the thread event is already in m_Choices.
        Bind(wxEVT_THREAD, [this](wxThreadEvent&) { ++m_Barriers; });
    }
    std::vector<int> m_Choices;
    std::vector<int> m_Ids;
    std::vector<wxObject*> m_Sources;
    int m_Barriers = 0;
};

// The raw pointers own nothing: the frame deletes the owner panel, and the panel deletes the
// selector.
class OrderBoardPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Selector", wxPoint(40, 40), wxSize(420, 80));
        m_Owner = new Owner(m_Frame);
        m_Selector = new OrderBoardPanel(m_Owner, SelectorId);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Selector, 0, wxEXPAND | wxALL, 8);
        m_Owner->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Raise();
        PumpEvents(10);
    }

    void TearDown() override
    {
        // A frame is deleted later, from the event loop, so the pump lets that happen before the
        // next test opens its own.
        m_Frame->Destroy();
        PumpEvents();
    }

    std::vector<bool> Pressed() const
    {
        std::vector<bool> pressed;
        for (int i = 0; i < 4; ++i)
            pressed.push_back(m_Selector->GetToggle(i)->GetValue());
        return pressed;
    }

    // Whatever was queued on the owner before this call has been handled when it returns.
    void DrainOwnerQueue()
    {
        // Compares with the count before the call rather than with 1, so the helper can be used
        // more than once in a test. A timeout ends only this helper, and the calling test goes on
        // after the recorded failure.
        const int before = m_Owner->m_Barriers;
        m_Owner->GetEventHandler()->AddPendingEvent(wxThreadEvent());
        ASSERT_TRUE(PumpUntil([&] { return m_Owner->m_Barriers > before; }));
    }

    // The toolkit's own toggle event, as a click makes it.
    void Toggle(int index)
    {
        wxToggleButton* toggle = m_Selector->GetToggle(index);
        // SetValue sends no event, so the state is flipped here first and the event then sent by
        // hand, leaving the toggle as a click would when the handler runs.
        toggle->SetValue(!toggle->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, toggle->GetId());
        event.SetEventObject(toggle);
        event.SetInt(toggle->GetValue());
        toggle->GetEventHandler()->ProcessEvent(event);
    }

    // Samples at half height, by default four pixels from the left edge, to read the button's
    // background and not its label.
    wxColour Pixel(int index, int x = 4) const
    {
        const wxImage shot = CaptureWindow(m_Selector->GetToggle(index));
        const int y = shot.GetHeight() / 2;
        return wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y));
    }

    wxFrame* m_Frame = nullptr;
    Owner* m_Owner = nullptr;
    OrderBoardPanel* m_Selector = nullptr;
};

TEST_F(OrderBoardPanelTest, StartsOnTheFirstToggleAtMost24High)
{
    EXPECT_EQ(m_Selector->GetSelection(), 0);
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false, false}));
    for (int i = 0; i < 4; ++i)
    {
        // Labels count from 1 while selections count from 0: toggle 2 reads "3".
        EXPECT_EQ(m_Selector->GetToggle(i)->GetLabel(), wxString::Format("%d", i + 1));
        EXPECT_LE(m_Selector->GetToggle(i)->GetSize().y, 24);
    }
}

TEST_F(OrderBoardPanelTest, ClickQueuesTheChoiceOnTheParent)
{
    Toggle(2);
    EXPECT_TRUE(m_Owner->m_Choices.empty()) << "the choice is queued, not handled during the click";
    DrainOwnerQueue();
    EXPECT_EQ(m_Owner->m_Choices, std::vector<int>{2});
    // The id is the selector's but the event object is the parent, so a handler has to tell
    // selectors apart by id.
    EXPECT_EQ(m_Owner->m_Ids, std::vector<int>{SelectorId});
    EXPECT_EQ(m_Owner->m_Sources, std::vector<wxObject*>{m_Owner});
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(m_Selector->GetSelection(), 2);
}

TEST_F(OrderBoardPanelTest, ClickingThePressedToggleKeepsItPressedAndStillTells)
{
    // A real click on the display: the toolkit itself releases the toggle first.
    wxUIActionSimulator mouse;
    wxToggleButton* first = m_Selector->GetToggle(0);
    // The simulator takes screen coordinates; this is the middle of the button.
    mouse.MouseMove(first->GetScreenRect().GetPosition() + first->GetSize() / 2);
    PumpEvents();
    mouse.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return !m_Owner->m_Choices.empty(); }));
    EXPECT_EQ(m_Owner->m_Choices, std::vector<int>{0});
    EXPECT_EQ(Pressed(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(OrderBoardPanelTest, SetSelectionSendsNothing)
{
    m_Selector->SetSelection(2);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, true, false}));
    // 7 has no toggle. It is stored and returned as it is, while the toggle pressed for 2 stays
    // pressed; -1 leaves the toggles alone too.
    m_Selector->SetSelection(7);
    EXPECT_EQ(m_Selector->GetSelection(), 7);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, true, false}));
    m_Selector->SetSelection(-1);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, true, false}));
    // An event would only be queued, so without draining first the list would be empty even if
    // SetSelection had sent one.
    DrainOwnerQueue();
    EXPECT_TRUE(m_Owner->m_Choices.empty());
}

TEST_F(OrderBoardPanelTest, FocusTintsTheText)
{
    wxToggleButton* second = m_Selector->GetToggle(1);
    wxToggleButton* first = m_Selector->GetToggle(0);
    // Sends the focus event directly to the window's handler, so the colours do not depend on
    // which window the display really gives the focus.
    const auto focus = [](wxWindow* window, wxEventType type)
    {
        wxFocusEvent event(type, window->GetId());
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    };
    EXPECT_EQ(second->GetForegroundColour(), OrderBoardPanel::ReleasedText);
    focus(second, wxEVT_SET_FOCUS);
    // Focus moves the text colour toward the middle: a released toggle goes from black to 40, the
    // pressed one from white to 200. Losing it restores the full colour.
    EXPECT_EQ(second->GetForegroundColour(), wxColour(40, 40, 40));
    focus(second, wxEVT_KILL_FOCUS);
    EXPECT_EQ(second->GetForegroundColour(), wxColour(0, 0, 0));
    focus(first, wxEVT_SET_FOCUS);
    EXPECT_EQ(first->GetForegroundColour(), wxColour(200, 200, 200));
    focus(first, wxEVT_KILL_FOCUS);
    EXPECT_EQ(first->GetForegroundColour(), wxColour(255, 255, 255));
}

TEST_F(OrderBoardPanelTest, TheToolkitShowsTheToggleColours)
{
    // GTK themes may draw buttons over their own background; this theme must
    // show the selector's colours, or the toggles need drawing by hand.
    m_Selector->GetToggle(0)->SetLabel("Normal (Limit)");
    m_Selector->GetToggle(1)->SetLabel("Market");
    m_Selector->GetToggle(3)->Hide();
    m_Selector->SetSelection(1);
    // The longer labels and the hidden fourth toggle change the widths needed, so the layout is
    // redone before pixels are read.
    m_Owner->Layout();
    PumpEvents(10);
    // Toggle 1 is the selected one and shows black; its released neighbours on both sides show
    // white.
    EXPECT_EQ(Pixel(1), wxColour(0, 0, 0));
    EXPECT_EQ(Pixel(0), wxColour(255, 255, 255));
    EXPECT_EQ(Pixel(2), wxColour(255, 255, 255));
    SaveScreenshot(m_Frame, "four-way-selector");
}
} // namespace
