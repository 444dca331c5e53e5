// The broker-analytics and company layouts on a real display: the ids and
// window type they take whatever they are given, their named children, and
// which events reach the handlers a panel overrides.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "engine/accounts/Accounts.h"
#include "engine/reference/ReferenceData.h"
#include "panels/research/AccDistUI.h"
#include "panels/research/BrokerDetailsUI.h"
#include "panels/research/BrokerQuoteUI.h"
#include "panels/research/CompanyProfileUI.h"
#include "panels/research/CorpActionUI.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/TempWorkDir.h"
#include "ui/BoardPanel.h"
#include "ui/TIKOProBrokerCombo.h"
#include "ui/TIKOProStockCombo.h"
#include "ui/UltimateGrid.h"

namespace research_layouts_test
{
// Differs from the 1000 and 1001 that controls and timers inside the layouts carry, so a panel
// that kept the id it was given would be recognised.
constexpr wxWindowID GivenId = 4321;

// Subclasses that record which timers reach the handlers they override.
class Ranking : public BrokerQuoteUI
{
public:
    using BrokerQuoteUI::BrokerQuoteUI;
    // One entry per event in order of arrival, so a test can wait on the size and then compare the
    // whole sequence.
    std::vector<std::string> m_Calls;

protected:
    // The event is not skipped, so it counts as handled here and goes no further.
    void OnRefreshTimer(wxTimerEvent&) override { m_Calls.push_back("refresh"); }
    void OnLoadTimer(wxTimerEvent&) override { m_Calls.push_back("load"); }
};

class Distribution : public AccDistUI
{
public:
    using AccDistUI::AccDistUI;
    std::vector<std::string> m_Calls;

protected:
    void OnRefreshTimer(wxTimerEvent&) override { m_Calls.push_back("refresh"); }
    void OnLoadTimer(wxTimerEvent&) override { m_Calls.push_back("load"); }
};

class Profile : public CompanyProfileUI
{
public:
    using CompanyProfileUI::CompanyProfileUI;
    // Holds ids instead of names, because a single handler serves several timers and only the id
    // tells them apart.
    std::vector<int> m_Timers;

protected:
    void OnLoadTimer(wxTimerEvent& event) override { m_Timers.push_back(event.GetId()); }
};

// Gives each test a shown frame with a sizer, and the engine objects the panels take by reference.
// These are members of the fixture, so they are still there when TearDown destroys the frame and
// the panels in it.
class ResearchLayoutsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Layouts", wxPoint(40, 40), wxSize(720, 420));
        // Place adds to this sizer, so it has to be set before the first panel arrives.
        m_Frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_Frame->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // Destroying a top-level window only queues it. The pump that follows lets the deletion
        // happen, children included, while m_Reference and m_Accounts still exist.
        m_Frame->Destroy();
        PumpEvents();
    }

    // Expects a panel already created as a child of m_Frame. The layout and the pump give the
    // controls their final rectangles before the caller measures them, and the template keeps the
    // concrete type so that its members stay reachable.
    template <class Panel>
    Panel* Place(Panel* panel)
    {
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->Layout();
        PumpEvents();
        return panel;
    }

    static bool Fire(wxTimer& timer, const std::function<bool()>& handled)
    {
        // A one-shot is delivered through the event loop, so nothing arrives until the pump runs.
        // The result is false if the condition is not met while pumping.
        timer.StartOnce(1);
        return PumpUntil(handled);
    }

    // Declared before the engine objects, so it is set up before them and removed after them.
    TempWorkDir m_WorkDir;
    ReferenceData m_Reference;
    Accounts m_Accounts;
    wxFrame* m_Frame = nullptr;
};

TEST_F(ResearchLayoutsTest, EveryLayoutTakesANewIdTabTraversalAndNoWindowType)
{
    // With a style of zero from the caller, a traversal flag found later can only come from the
    // panel itself.
    const long noTraversal = 0;
    const std::vector<CustomPanel*> panels = {
        new BrokerDetailsUI(m_Frame, m_Reference, GivenId, wxDefaultPosition, wxDefaultSize, noTraversal),
        new BrokerQuoteUI(m_Frame, m_Reference, m_Accounts, GivenId, wxDefaultPosition, wxDefaultSize,
                          noTraversal),
        new AccDistUI(m_Frame, m_Reference, m_Accounts, GivenId, wxDefaultPosition, wxDefaultSize,
                      noTraversal),
        new CompanyProfileUI(m_Frame, m_Reference, m_Accounts, GivenId, wxDefaultPosition, wxDefaultSize,
                             noTraversal),
    };
    // These panels are not placed in the sizer. Being children of the frame, they are deleted with
    // it.
    for (CustomPanel* panel : panels)
    {
        const wxString name = panel->GetClassInfo()->GetClassName();
        EXPECT_NE(panel->GetId(), GivenId) << name;
        EXPECT_TRUE(panel->HasFlag(wxTAB_TRAVERSAL)) << name;
        EXPECT_EQ(panel->WindowType, -1) << name << ": the panel sets its own";
    }
    // Stays out of the CustomPanel list above, so only its id and its flag are checked.
    auto* page = new CorpActionUI(m_Frame, GivenId, wxDefaultPosition, wxDefaultSize, noTraversal);
    EXPECT_NE(page->GetId(), GivenId);
    EXPECT_TRUE(page->HasFlag(wxTAB_TRAVERSAL));
}

TEST_F(ResearchLayoutsTest, TheMembersAreTheNamedControlsInTheirPlaces)
{
    auto* details = Place(new BrokerDetailsUI(m_Frame, m_Reference));
    EXPECT_EQ(details->m_BrokerCombo->GetId(), 1000);
    EXPECT_TRUE(details->m_ContentSizer->IsEmpty());
    EXPECT_EQ(details->m_ContentSizer->GetOrientation(), wxHORIZONTAL);
    // A child window is deleted at once and leaves its sizer, so the next panel placed gets the
    // whole frame.
    details->Destroy();

    auto* ranking = Place(new BrokerQuoteUI(m_Frame, m_Reference, m_Accounts));
    EXPECT_EQ(ranking->m_Grid->GetName(), "m_Grid");
    EXPECT_EQ(ranking->m_RefreshTimer.GetId(), 1000);
    EXPECT_EQ(ranking->m_LoadTimer.GetId(), 1001);
    EXPECT_EQ(ranking->m_BoardPanel->GetParent(), ranking);
    // GetBottom is the last pixel row inside a rectangle. A bar at 0 with height 30 ends at 29, so
    // a grid starting at 30 passes and one starting at 29 fails.
    EXPECT_LT(ranking->m_BoardPanel->GetRect().GetBottom(), ranking->m_Grid->GetRect().GetTop())
        << "the filter bar above the grid";
    ranking->Destroy();

    auto* distribution = Place(new AccDistUI(m_Frame, m_Reference, m_Accounts));
    EXPECT_EQ(distribution->m_BrokerBuy->GetName(), "m_BrokerBuy");
    EXPECT_EQ(distribution->m_BrokerSell->GetName(), "m_BrokerSell");
    // The ids run the other way round from the ranking's, where refresh is 1000 and load is 1001.
    EXPECT_EQ(distribution->m_LoadTimer.GetId(), 1000);
    EXPECT_EQ(distribution->m_RefreshTimer.GetId(), 1001);
    EXPECT_TRUE(distribution->m_Separator->IsVertical());
    const wxRect buy = distribution->m_BrokerBuy->GetRect();
    const wxRect sell = distribution->m_BrokerSell->GetRect();
    EXPECT_LT(buy.GetRight(), distribution->m_Separator->GetRect().GetLeft());
    EXPECT_LT(distribution->m_Separator->GetRect().GetRight(), sell.GetLeft());
    // An odd number of pixels cannot be split evenly, hence the tolerance.
    EXPECT_NEAR(buy.GetWidth(), sell.GetWidth(), 2) << "the halves share the width";
    distribution->Destroy();

    auto* profile = Place(new CompanyProfileUI(m_Frame, m_Reference, m_Accounts));
    EXPECT_EQ(profile->m_StockCombo->GetId(), 1000);
    EXPECT_TRUE(profile->m_Notebook->HasFlag(wxAUI_NB_TOP));
    // Created with the notebook as its parent, so it goes with the profile when the frame is
    // destroyed.
    auto* page = new CorpActionUI(profile->m_Notebook);
    profile->m_Notebook->AddPage(page, "Profile");
    EXPECT_TRUE(page->m_RichText->IsEmpty());
    EXPECT_FALSE(page->m_RichText->IsEditable());
    EXPECT_TRUE(page->m_RichText->HasFlag(wxWANTS_CHARS));
    EXPECT_TRUE(page->m_RichText->HasFlag(wxBORDER_NONE));
}

TEST_F(ResearchLayoutsTest, TimerEventsReachTheHandlersOfTheirIds)
{
    auto* ranking = Place(new Ranking(m_Frame, m_Reference, m_Accounts));
    // Load fires first here although its id is the higher one, and the second wait expects a total
    // of 2 because the calls add up.
    ASSERT_TRUE(Fire(ranking->m_LoadTimer, [&] { return ranking->m_Calls.size() == 1; }));
    ASSERT_TRUE(Fire(ranking->m_RefreshTimer, [&] { return ranking->m_Calls.size() == 2; }));
    EXPECT_EQ(ranking->m_Calls, (std::vector<std::string>{"load", "refresh"}));
    ranking->Destroy();

    auto* distribution = Place(new Distribution(m_Frame, m_Reference, m_Accounts));
    ASSERT_TRUE(Fire(distribution->m_RefreshTimer, [&] { return distribution->m_Calls.size() == 1; }));
    ASSERT_TRUE(Fire(distribution->m_LoadTimer, [&] { return distribution->m_Calls.size() == 2; }));
    EXPECT_EQ(distribution->m_Calls, (std::vector<std::string>{"refresh", "load"}));
    distribution->Destroy();

    // Every timer the company profile owns ends up in its one handler.
    auto* profile = Place(new Profile(m_Frame, m_Reference, m_Accounts));
    // Owned by the profile under an id the layout does not use, which shows that the handler is
    // not tied to one timer. As a local it is gone before TearDown deletes its owner.
    wxTimer another(profile, 1234);
    ASSERT_TRUE(Fire(profile->m_Timer, [&] { return profile->m_Timers.size() == 1; }));
    ASSERT_TRUE(Fire(another, [&] { return profile->m_Timers.size() == 2; }));
    EXPECT_EQ(profile->m_Timers[0], profile->m_Timer.GetId());
    EXPECT_EQ(profile->m_Timers[1], 1234);
    another.Stop();
}

// Uses the layouts themselves instead of the recording subclasses, so the timer events meet the
// base handlers.
TEST_F(ResearchLayoutsTest, ALayoutNobodyOverridesBehavesAsAPlainPanel)
{
    auto* ranking = Place(new BrokerQuoteUI(m_Frame, m_Reference, m_Accounts));
    auto* profile = Place(new CompanyProfileUI(m_Frame, m_Reference, m_Accounts));
    // The skipping bodies let the events run on: nothing breaks, sizes still follow.
    ranking->m_LoadTimer.StartOnce(1);
    profile->m_Timer.StartOnce(1);
    PumpEvents(20);
    m_Frame->SetSize(wxSize(800, 500));
    m_Frame->Layout();
    PumpEvents();
    // Both panels share the vertical sizer with equal proportions, so each must still get room
    // after the resize.
    EXPECT_GT(profile->m_Notebook->GetSize().GetWidth(), 0);
    EXPECT_GT(ranking->m_Grid->GetSize().GetHeight(), 0);
}
} // namespace research_layouts_test
