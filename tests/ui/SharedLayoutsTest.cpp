// The shared panel layouts on a real display: the ids they take, the tool
// row ComponentUI1 keeps hidden, the ladder's pop-up menu, and which events
// reach the handlers a subclass overrides.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BaseMenuPanel.h"
#include "ui/BoardPanel.h"
#include "ui/ComponentUI0.h"
#include "ui/ComponentUI1.h"
#include "ui/ComponentUI2.h"
#include "ui/ComponentUI3.h"
#include "ui/ComponentUI4.h"
#include "ui/ComponentUI5.h"
#include "ui/CompositeUI.h"
#include "ui/MenuPopup.h"
#include "ui/UltimateGrid.h"

namespace shared_layouts_test
{
// A positive id, while those wx generates itself are negative, so a layout that kept it can't be
// mistaken for one that took a new id.
constexpr wxWindowID GivenId = 4321;

// Subclasses that record what reaches the handlers they override.
class Search : public ComponentUI1
{
public:
    using ComponentUI1::ComponentUI1;
    std::vector<std::string> m_Calls;

protected:
    // Each override appends its own word and doesn't call the base, so m_Calls shows both which
    // handlers ran and in what order.
    void OnSearch(wxCommandEvent&) override { m_Calls.push_back("search"); }
    void OnSearchEnter(wxCommandEvent&) override { m_Calls.push_back("enter"); }
    void OnSearchButton(wxCommandEvent&) override { m_Calls.push_back("button"); }
    void OnTimer(wxTimerEvent&) override { m_Calls.push_back("timer"); }
    void OnTimer2(wxTimerEvent&) override { m_Calls.push_back("timer2"); }
};

class Ladder : public ComponentUI3
{
public:
    using ComponentUI3::ComponentUI3;
    std::vector<std::string> m_Calls;

protected:
    void OnOrderQueue(wxCommandEvent&) override { m_Calls.push_back("queue"); }
    void OnBuy(wxCommandEvent&) override { m_Calls.push_back("buy"); }
    void OnSell(wxCommandEvent&) override { m_Calls.push_back("sell"); }
    void OnTimer2(wxTimerEvent&) override { m_Calls.push_back("timer2"); }
};

class Menu : public BaseMenuPanelUI
{
public:
    using BaseMenuPanelUI::BaseMenuPanelUI;
    std::vector<int> m_Timers;

protected:
    // Keeps the id and not a fixed word, because one handler serves several timers and only the id
    // tells them apart.
    void OnTimer(wxTimerEvent& event) override { m_Timers.push_back(event.GetId()); }
};

// Gives each test its own shown frame. The layouts are children of that frame, so destroying it
// deletes them, and no test deletes a panel itself.
class SharedLayoutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Layouts", wxPoint(40, 40), wxSize(640, 360));
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        m_Frame->Destroy();
        // The frame is deleted from the event loop, so the loop has to run before the members
        // below go.
        PumpEvents();
    }

    /// Puts `panel` alone in the frame and lays it out.
    template <class Panel>
    Panel* Place(Panel* panel)
    {
        // SetSizer deletes the sizer the frame had before, so a second call would leave only the
        // newer panel under layout. The panel must already be a child of m_Frame.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Layout();
        PumpEvents();
        return panel;
    }

    /// Fires `timer` once and waits for its event to be handled.
    static bool Fire(wxTimer& timer, const std::function<bool()>& handled)
    {
        // The event comes through the event loop one millisecond later at the earliest, so
        // `handled` has to test something the handler changes. The result is false if that never
        // comes true.
        timer.StartOnce(1);
        return PumpUntil(handled);
    }

    // Declared first, so it is built before the reference data and the accounts and removed after
    // them.
    TempWorkDir m_WorkDir;
    ReferenceData m_Reference;
    Accounts m_Accounts;
    wxFrame* m_Frame = nullptr;
};

TEST_F(SharedLayoutsTest, EveryLayoutTakesANewIdWhateverItIsGiven)
{
    // The order counts: the checks below pick layouts by position, 0 for the border, 4 for the
    // notebook, 5 for the combo box and 6 to 8 for the panels with a window type.
    const std::vector<wxWindow*> layouts = {
        new ComponentUI0(m_Frame, GivenId),
        new ComponentUI1(m_Frame, GivenId),
        new ComponentUI2(m_Frame, GivenId),
        new ComponentUI3(m_Frame, GivenId),
        new ComponentUI4(m_Frame, GivenId),
        new ComponentUI5(m_Frame, GivenId),
        new BaseMenuPanelUI(m_Frame, GivenId),
        new BaseMenuPanel(m_Frame, GivenId),
        new CompositeUI(m_Frame, m_Reference, m_Accounts, GivenId),
    };
    for (wxWindow* layout : layouts)
    {
        EXPECT_NE(layout->GetId(), GivenId) << layout->GetClassInfo()->GetClassName();
        EXPECT_LT(layout->GetId(), 0) << "an id of the toolkit's own";
    }
    EXPECT_TRUE(layouts[0]->HasFlag(wxBORDER_NONE));
    // The mask drops the notebook's other style bits, so the comparison fails only if one of these
    // two flags is missing.
    EXPECT_EQ(static_cast<ComponentUI4*>(layouts[4])->m_notebook->GetWindowStyleFlag() &
                  (wxAUI_NB_TOP | wxAUI_NB_TAB_FIXED_WIDTH),
              wxAUI_NB_TOP | wxAUI_NB_TAB_FIXED_WIDTH);
    auto* combo = static_cast<ComponentUI5*>(layouts[5])->m_comboBox;
    EXPECT_EQ(combo->GetCount(), 0U);
    EXPECT_TRUE(combo->HasFlag(wxCB_READONLY));
    EXPECT_GE(combo->GetMinSize().x, 100);
    // BaseMenuPanelUI, BaseMenuPanel and CompositeUI, seen as CustomPanel: unless told otherwise
    // their type is -1 and their parameter is empty.
    for (int i : {6, 7, 8})
    {
        auto* panel = static_cast<CustomPanel*>(layouts[i]);
        EXPECT_EQ(panel->WindowType, -1);
        EXPECT_EQ(panel->GetParam(), "");
    }
}

TEST_F(SharedLayoutsTest, ComponentUI1KeepsItsToolRowHiddenAndPassesItsEventsOn)
{
    Search* search = Place(new Search(m_Frame, GivenId, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE));
    EXPECT_TRUE(search->HasFlag(wxBORDER_SIMPLE)) << "the style is the caller's";
    // Hidden is not absent: the controls must exist, since the events below are sent through them.
    for (wxWindow* tool :
         {static_cast<wxWindow*>(search->m_searchCtrl), static_cast<wxWindow*>(search->m_searchButton),
          static_cast<wxWindow*>(search->m_datePicker1), static_cast<wxWindow*>(search->m_datePicker2)})
    {
        ASSERT_NE(tool, nullptr);
        EXPECT_FALSE(tool->IsShown());
    }
    EXPECT_EQ(search->m_searchButton->GetLabel(), "Search");
    EXPECT_EQ(search->m_datePicker1->GetName(), "datectrl");
    EXPECT_EQ(search->m_datePicker2->GetName(), "datectrl");
    EXPECT_TRUE(search->m_searchCtrl->IsSearchButtonVisible());
    EXPECT_FALSE(search->m_searchCtrl->IsCancelButtonVisible());
    EXPECT_TRUE(search->m_grid->IsShown());
    EXPECT_GT(search->m_grid->GetSize().y, search->GetSize().y / 2) << "the grid fills the panel";
    EXPECT_EQ(search->m_timer.GetId(), 1003);
    EXPECT_EQ(search->m_timer2.GetId(), 1004);

    // ProcessEvent runs the handlers before it returns, so these three calls are recorded in the
    // order they are sent. A command event climbs from the control to its parents, which lets the
    // layout receive it even though the tool row is hidden.
    wxCommandEvent searched(wxEVT_SEARCH, search->m_searchCtrl->GetId());
    searched.SetEventObject(search->m_searchCtrl);
    search->m_searchCtrl->GetEventHandler()->ProcessEvent(searched);
    wxCommandEvent entered(wxEVT_TEXT_ENTER, search->m_searchCtrl->GetId());
    entered.SetEventObject(search->m_searchCtrl);
    search->m_searchCtrl->GetEventHandler()->ProcessEvent(entered);
    wxCommandEvent clicked(wxEVT_BUTTON, search->m_searchButton->GetId());
    clicked.SetEventObject(search->m_searchButton);
    search->m_searchButton->GetEventHandler()->ProcessEvent(clicked);
    // Three calls are already recorded, so the first timer makes four and the second five. Waiting
    // for one before starting the other fixes their order.
    ASSERT_TRUE(Fire(search->m_timer, [&] { return search->m_Calls.size() == 4; }));
    ASSERT_TRUE(Fire(search->m_timer2, [&] { return search->m_Calls.size() == 5; }));
    EXPECT_EQ(search->m_Calls, (std::vector<std::string>{"search", "enter", "button", "timer", "timer2"}));
}

TEST_F(SharedLayoutsTest, LadderPopsItsMenuOnARightPressAndPassesTheCommandsOn)
{
    Ladder* ladder = Place(new Ladder(m_Frame, GivenId));
    std::vector<wxString> items;
    wxPoint shownAt;
    // The lambda answers for the customer: it notes what the menu offers and where, then sends the
    // choices itself. It captures locals by reference, so it must not be called after this test
    // ends.
    MenuPopup::ScopedHandler answer(
        [&](wxWindow& window, wxMenu& menu, const wxPoint& position)
        {
            EXPECT_EQ(&window, ladder) << "the commands go to the layout";
            shownAt = position;
            for (const wxMenuItem* item : menu.GetMenuItems())
                items.push_back(item->GetItemLabel());
            // The ids are sent in another order than the menu lists them. The recorded "sell",
            // "queue", "buy" therefore shows that each id reaches its own handler.
            for (int id : {ComponentUI3::SellId, ComponentUI3::OrderQueueId, ComponentUI3::BuyId})
            {
                wxCommandEvent chosen(wxEVT_MENU, id);
                chosen.SetEventObject(&menu);
                window.GetEventHandler()->ProcessEvent(chosen);
            }
        });
    // The press goes straight to the grid's handler without moving the pointer, and its position
    // is in the grid's pixels.
    wxMouseEvent press(wxEVT_RIGHT_DOWN);
    press.SetPosition(wxPoint(30, 20));
    press.SetEventObject(ladder->m_grid);
    ladder->m_grid->GetEventHandler()->ProcessEvent(press);

    EXPECT_EQ(items, (std::vector<wxString>{"Order &Queue", "&Buy", "&Sell"}));
    // The menu's position is in the ladder's pixels, so the press is converted by way of the
    // screen. With the grid 25 pixels below the ladder's top, (30, 20) would become (30, 45).
    EXPECT_EQ(shownAt, ladder->ScreenToClient(ladder->m_grid->ClientToScreen(wxPoint(30, 20))));
    EXPECT_EQ(ladder->m_Calls, (std::vector<std::string>{"sell", "queue", "buy"}));
    EXPECT_EQ(ladder->m_timer.GetId(), 1003);
    EXPECT_EQ(ladder->m_timer3.GetId(), 1005);
    // The menu left three calls, so the timer's is the fourth.
    ASSERT_TRUE(Fire(ladder->m_timer2, [&] { return ladder->m_Calls.size() == 4; }));
    EXPECT_EQ(ladder->m_Calls.back(), "timer2") << "timer 1009";
}

TEST_F(SharedLayoutsTest, BaseMenuPanelTakesEveryTimerOfThePanel)
{
    Menu* menu = Place(new Menu(m_Frame, GivenId));
    // A timer the layout knows nothing of, with the panel as its owner. Being a local, it is gone
    // before TearDown destroys that owner.
    wxTimer other(menu, 2222);
    // One timer at a time, so that index 1 below can only be the foreign timer's.
    ASSERT_TRUE(Fire(menu->m_timer, [&] { return menu->m_Timers.size() == 1; }));
    ASSERT_TRUE(Fire(other, [&] { return menu->m_Timers.size() == 2; }));
    EXPECT_EQ(menu->m_Timers[1], 2222);
    // Both sizers start empty: the rows are for the panel's user to fill.
    EXPECT_EQ(menu->m_topSizer->GetItemCount(), 0U);
    EXPECT_EQ(menu->m_contentSizer->GetItemCount(), 0U);
}

TEST_F(SharedLayoutsTest, CompositeHasTheFilterBarOverAnEmptyQuoteRowAndTheContent)
{
    CompositeUI* composite = Place(new CompositeUI(m_Frame, m_Reference, m_Accounts, GivenId));
    ASSERT_NE(composite->m_boardPanel, nullptr);
    EXPECT_EQ(composite->m_boardPanel->GetParent(), composite);
    EXPECT_EQ(composite->m_quoteSizer->GetItemCount(), 0U);
    // A child of the composite, which deletes it. Adding it to the sizer doesn't place it yet, so
    // Layout has to run before its position and size are read.
    auto* content = new wxPanel(composite);
    composite->m_contentSizer->Add(content, 1, wxEXPAND);
    composite->Layout();
    EXPECT_GT(content->GetPosition().y, composite->m_boardPanel->GetPosition().y);
    // More than half the height can only come from the row's stretch, as an empty wxPanel asks for
    // almost no room of its own.
    EXPECT_GT(content->GetSize().y, composite->GetSize().y / 2) << "the content row grows";
}
} // namespace shared_layouts_test
