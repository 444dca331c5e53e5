// The conditional-order list layout built bare: its top row, the one timer
// it starts, the menu a right press on the panel pops up at the pointer, and
// that ticks and menu choices without a window class change nothing.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "orders/ConditionalOrderListUI.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/MenuPopup.h"
#include "ui/TIKOProAccountCombo.h"

namespace conditional_order_list_ui_test
{
using order_layout_test::Send;

// Builds the panel bare in a shown frame for each test, with no window class behind it, so
// whatever a test sees comes from the layout alone.
class ConditionalOrderListUITest : public ::testing::Test
{
protected:
    // The frame owns the panel and, after SetSizer, the sizer too. Showing, laying out and pumping
    // come before any test body because the tests compare real positions.
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Cond. Order", wxPoint(40, 40), wxSize(1500, 300));
        m_Panel = new ConditionalOrderListUI(m_Frame);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }
    // Destroy() on a frame only schedules the deletion, and the panel goes with its parent, so
    // nothing here deletes m_Panel.
    void TearDown() override { m_Frame->Destroy(); }

    // A list kept by hand: a timer added to the panel is checked by the tests only once it is
    // added here too.
    std::vector<wxTimer*> Timers()
    {
        ConditionalOrderListUI& p = *m_Panel;
        return {&p.m_PinTimer,
                &p.m_RepaintTimer,
                &p.m_ListTimer,
                &p.m_DeleteTimer,
                &p.m_ActivateTimer,
                &p.m_NewOrderTimer,
                &p.m_EditDeleteTimer,
                &p.m_EditSubmitTimer,
                &p.m_ActivateSelectedTimer,
                &p.m_DeactivateSelectedTimer,
                &p.m_OverlayTimer};
    }

    wxFrame* m_Frame = nullptr;
    ConditionalOrderListUI* m_Panel = nullptr;
};

TEST_F(ConditionalOrderListUITest, AFreshPanelShowsItsButtonsBeforeTheNoticeAndRunsOnlyTheRepaintTimer)
{
    const std::pair<int, const char*> buttons[] = {
        {1001, "Refresh"}, {1002, "Activate Selected"}, {1003, "Deactivate Selected"}, {1004, "Add"}};
    // Holds the left edge of the button before. Starting at 0, it also demands that the first
    // button does not sit at the very edge of the panel.
    int right = 0;
    for (const auto& [id, label] : buttons)
    {
        const wxWindow* button = m_Panel->FindWindow(id);
        ASSERT_NE(dynamic_cast<const CustomButton*>(button), nullptr) << id;
        EXPECT_EQ(button->GetLabel(), label);
        EXPECT_GT(button->GetPosition().x, right) << "left to right in id order";
        right = button->GetPosition().x;
    }
    EXPECT_GT(m_Panel->m_Notice->GetPosition().x, right);
    EXPECT_EQ(m_Panel->FindWindow(1000), static_cast<wxWindow*>(m_Panel->m_AccountCombo));
    EXPECT_TRUE(m_Panel->m_GridSizer->IsEmpty());

    // Collects ids rather than a count, so a failure names the timer that runs unexpectedly.
    std::vector<int> running;
    for (const wxTimer* timer : Timers())
        if (timer->IsRunning())
            running.push_back(timer->GetId());
    EXPECT_EQ(running, std::vector<int>{1006});
    EXPECT_EQ(m_Panel->m_RepaintTimer.GetInterval(), 200);
    EXPECT_FALSE(m_Panel->m_RepaintTimer.IsOneShot());
    SaveScreenshot(m_Frame, "conditional-order-list-layout");
}

TEST_F(ConditionalOrderListUITest, ARightPressOnThePanelPopsTheFourItemsUpAtThePointer)
{
    std::vector<wxPoint> shownAt;
    std::vector<std::string> items;
    // shownAt grows with each popup and so counts them, while items is cleared each time and holds
    // only the latest menu, as label:id.
    MenuPopup::ScopedHandler popups(
        [&](wxWindow& window, wxMenu& menu, const wxPoint& position)
        {
            EXPECT_EQ(&window, static_cast<wxWindow*>(m_Panel));
            shownAt.push_back(position);
            items.clear();
            for (const wxMenuItem* item : menu.GetMenuItems())
                items.push_back(item->GetItemLabelText().utf8_string() + ":" + std::to_string(item->GetId()));
        });
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    // The same point must come back from the popup, so the position is in the panel's own
    // coordinates, not the screen's.
    press.SetPosition(wxPoint(600, 150));
    Send(m_Panel, press);
    ASSERT_EQ(shownAt, std::vector<wxPoint>{wxPoint(600, 150)});
    EXPECT_EQ(items,
              (std::vector<std::string>{"Activate:1015", "Edit:1016", "Delete:1017", "Clone Order:1018"}));

    // Mouse events do not propagate to the parent window as command events do, so the panel's
    // handler must not see this press.
    wxMouseEvent onButton(wxEVT_RIGHT_DOWN);
    Send(m_Panel->m_RefreshButton, onButton);
    EXPECT_EQ(shownAt.size(), 1u) << "a press on a child control is the control's";
}

TEST_F(ConditionalOrderListUITest, TicksAndMenuChoicesWithoutAWindowClassChangeNothing)
{
    // Ticks are sent by hand, so the ten timers that are not running are covered as well.
    for (wxTimer* timer : Timers())
    {
        wxTimerEvent tick(*timer);
        EXPECT_FALSE(Send(m_Panel, tick)) << timer->GetId();
    }
    for (int item = 1015; item <= 1018; ++item)
    {
        wxCommandEvent pick(wxEVT_MENU, item);
        // The menu is named as the event's source, as it would be for a real pick.
        pick.SetEventObject(m_Panel->m_Menu.get());
        EXPECT_FALSE(m_Panel->m_Menu->ProcessEvent(pick)) << item;
    }
    EXPECT_TRUE(m_Panel->m_GridSizer->IsEmpty());
    EXPECT_TRUE(m_Panel->m_RepaintTimer.IsRunning());
    EXPECT_TRUE(m_Panel->m_AccountCombo->GetValue().empty());
}
// Uses no fixture: the picture has to be in the working folder before the panel is constructed,
// and the fixture would build the panel first.
TEST(ConditionalOrderListIconTest, TheShippedIconStandsWholeBeforeThePicker)
{
    // The working folder as the program finds it: the shipped pictures copied in.
    TempWorkDir dir;
    // Registers the PNG handler only if no earlier code in the process has done so; wxImage takes
    // ownership of it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    std::filesystem::copy_file(std::filesystem::path(TICKORA_RESOURCES_DIR) / "orderlist.png",
                               dir.Path() / "orderlist.png");
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Cond. Order", wxPoint(40, 40), wxSize(1500, 300));
    auto* panel = new ConditionalOrderListUI(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    frame->Layout();
    PumpEvents();
    const wxBitmap icon = panel->m_Icon->GetBitmap();
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32));
    // The control must be at least as large as the 32 by 32 bitmap, or the picture would be cut
    // off.
    EXPECT_GE(panel->m_Icon->GetSize().x, 32);
    EXPECT_GE(panel->m_Icon->GetSize().y, 32);
    EXPECT_LE(panel->m_Icon->GetRect().GetRight(), panel->m_AccountCombo->GetRect().GetLeft());
    // The pump lets the scheduled deletion happen while the temporary folder still exists; dir is
    // removed only when the test returns.
    frame->Destroy();
    PumpEvents();
}
} // namespace conditional_order_list_ui_test
