// Broker Details on a real display over the simulated broker's stream: both
// sides fill with the broker's live trades, a switch releases the old broker
// before it takes the new one, one broker on both sides is one subscription
// with two holds, and the saved state comes back. Refreshes are driven by
// hand, so nothing waits on the panels' timers.
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

#include "engine/TIKOProClass.h"
#include "engine/reference/ReferenceColumns.h"
#include "engine/reference/ReferenceData.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/research/BrokDetail.h"
#include "panels/research/BrokDetailGridTableDT.h"
#include "panels/research/BrokerDetails.h"
#include "tables/DataTable.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SentSubscriptions.h"
#include "ui/CustomGrid.h"
#include "ui/TIKOProBrokerCombo.h"

namespace broker_details_test
{
using sim_panel_test::SimPanelTest;

int Rows(DataTable& table)
{
    DataTable::ScopedLock lock(table);
    return table.GetRowCount();
}

class BrokerDetailsTest : public SimPanelTest
{
protected:
    BrokerDetailsTest() : SimPanelTest({"--tick-ms", "20"}) {}

    void SetUp() override
    {
        DataTable& brokers = m_Engine.GetReference().GetBrokerListTable();
        {
            DataTable::ScopedLock lock(brokers);
            for (const char* code : {"YP", "CC"})
            {
                DataRow* row = brokers.BeginRow();
                row->SetString(BrokerListColumn::Code, code);
                brokers.CommitRow();
            }
        }
        ASSERT_TRUE(StartEngine("demo01"));
        wxBoxSizer* sizer = NewFrame("Broker Details", wxPoint(20, 20), wxSize(900, 420));
        m_Panel = new BrokerDetails(m_Frame, m_Engine.GetReference(), m_Engine.GetSubscriptions(),
                                    std::locale::classic());
        m_Panel->ApplyTheme("Dark");
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents(10);
    }

    /// The broker-trade subscriptions (types 44 and 45) the stream received.
    std::vector<SentSubscription> BrokerFrames() const
    {
        return SentSubscriptions(m_Sim.StreamReceived(), {44, 45});
    }

    /// The received 44/45 frames as "+YP" (subscribe) and "-YP" (unsubscribe), one per pair.
    std::vector<std::string> Changes() const
    {
        std::vector<std::string> changes;
        for (const SentSubscription& frame : BrokerFrames())
            if (frame.Type == 44)
                changes.push_back((frame.Record.Action == 1 ? "+" : "-") + frame.Record.BrokerCode);
        return changes;
    }

    bool Received(std::size_t frames) const { return BrokerFrames().size() >= frames; }

    BrokerDetails* m_Panel = nullptr;
};

TEST_F(BrokerDetailsTest, BothSidesFillAndASwitchReleasesTheOldBrokerFirst)
{
    m_Panel->SetBroker("YP");
    ASSERT_EQ(m_Engine.GetSubscriptions().BrokerDetails().size(), 1u);
    const BrokerDetailTopicPtr topic = m_Panel->GetLeft().GetTopic();
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic, m_Panel->GetRight().GetTopic()) << "one subscription, two holds";
    EXPECT_EQ(topic->RefCount, 2);
    ASSERT_TRUE(PumpUntil([&] { return Rows(topic->BuyTable) > 0 && Rows(topic->SellTable) > 0; }));
    CustomGrid& left = *m_Panel->GetLeft().GetGrid();
    CustomGrid& right = *m_Panel->GetRight().GetGrid();
    // The stream keeps adding trades: a refresh is started only on a side that
    // shows nothing and rebuilds nothing, so the wait can see both settle.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            if (left.GetNumberRows() == 0 && !left.IsRefreshBusy())
                m_Panel->GetLeft().OnRefreshTimer();
            if (right.GetNumberRows() == 0 && !right.IsRefreshBusy())
                m_Panel->GetRight().OnRefreshTimer();
            return left.GetNumberRows() > 0 && right.GetNumberRows() > 0 && !left.IsRefreshBusy() &&
                   !right.IsRefreshBusy();
        }));
    EXPECT_EQ(left.GetNumberCols(), 7);
    PumpEvents(10);
    SaveScreenshot(m_Frame, "broker-details");

    // The same broker again sends nothing; another sends YP's unsubscribe first.
    m_Panel->SetBroker("YP");
    m_Panel->SetBroker("CC");
    ASSERT_TRUE(PumpUntil([&] { return Received(6); }));
    EXPECT_EQ(Changes(), (std::vector<std::string>{"+YP", "-YP", "+CC"}));
    // A broker the picker does not know changes nothing.
    m_Panel->SetBroker("QQ");
    EXPECT_EQ(m_Panel->GetLeft().GetBroker(), "CC");
    EXPECT_EQ(m_Panel->GetParam().BeforeFirst('{'), "CC");
}

TEST_F(BrokerDetailsTest, ASideLetGoKeepsTheOtherAndTheLastOneFreesTheTopic)
{
    m_Panel->SetBroker("YP");
    const BrokerDetailTopicPtr topic = m_Panel->GetRight().GetTopic();
    ASSERT_NE(topic, nullptr);
    // Connected: what was subscribed before went out once the stream was up.
    ASSERT_TRUE(PumpUntil([&] { return Received(2); }));
    m_Panel->GetLeft().SetBroker("", 0);
    EXPECT_EQ(m_Panel->GetLeft().GetTopic(), nullptr);
    EXPECT_TRUE(m_Panel->GetLeft().GetBroker().empty());
    EXPECT_EQ(topic->RefCount, 1);
    EXPECT_EQ(m_Engine.GetSubscriptions().BrokerDetails().size(), 1u);
    // Taking the same broker again on one side drops and takes its hold.
    m_Panel->GetRight().SetBroker("YP", 1);
    ASSERT_TRUE(PumpUntil([&] { return Received(6); }));
    EXPECT_EQ(Changes(), (std::vector<std::string>{"+YP", "-YP", "+YP"}));
    CloseFrame();
    EXPECT_TRUE(m_Engine.GetSubscriptions().BrokerDetails().empty());
    ASSERT_TRUE(PumpUntil([&] { return Received(8); }));
    EXPECT_EQ(Changes().back(), "-YP");
}

TEST_F(BrokerDetailsTest, TheSavedStateBringsBackTheBrokerAndTheSash)
{
    EXPECT_EQ(m_Panel->GetParam().Left(1), "{");
    // A double click on the sash would unsplit the sides: it is refused.
    wxSplitterEvent doubleClick(wxEVT_SPLITTER_DOUBLECLICKED, &m_Panel->GetSplitter());
    m_Panel->GetSplitter().GetEventHandler()->ProcessEvent(doubleClick);
    EXPECT_FALSE(doubleClick.IsAllowed());
    EXPECT_TRUE(m_Panel->GetSplitter().IsSplit());
    m_Panel->GetSplitter().SetSashPosition(300);
    m_Panel->SetBroker("CC");
    const wxString saved = m_Panel->GetParam();
    EXPECT_TRUE(saved.StartsWith("CC{300}[")) << saved;

    auto* second = new BrokerDetails(m_Frame, m_Engine.GetReference(), m_Engine.GetSubscriptions(),
                                     std::locale::classic());
    m_Frame->GetSizer()->Add(second, 1, wxEXPAND);
    second->SetParam(saved);
    m_Frame->Layout();
    PumpEvents(10);
    EXPECT_EQ(second->GetLeft().GetBroker(), "CC");
    EXPECT_EQ(second->GetRight().GetBroker(), "CC");
    EXPECT_EQ(second->m_BrokerCombo->GetValue().BeforeFirst(' '), "CC");
    ASSERT_TRUE(PumpUntil([&] { return second->GetSplitter().GetSashPosition() == 300; }));
    // The grids' widths follow the panel's own width; the broker and the sash are the saved ones.
    EXPECT_EQ(second->GetParam().BeforeFirst('['), "CC{300}");
    // A state without a broker restores the settings and subscribes nothing.
    const std::size_t topics = m_Engine.GetSubscriptions().BrokerDetails().size();
    auto* third = new BrokerDetails(m_Frame, m_Engine.GetReference(), m_Engine.GetSubscriptions(),
                                    std::locale::classic());
    m_Frame->GetSizer()->Add(third, 1, wxEXPAND);
    third->SetParam(saved.Mid(2));
    EXPECT_TRUE(third->GetLeft().GetBroker().empty());
    EXPECT_EQ(m_Engine.GetSubscriptions().BrokerDetails().size(), topics);
}

/// Two trade panels switching brokers every few milliseconds while the
/// simulator's stream writes every 10 ms: grid workers, the engine thread
/// and the GUI thread meet on broker tables that are freed and made again.
/// Under the thread and address sanitizers this is where a release that
/// does not wait for a reader shows.
class BrokDetailStressTest : public SimPanelTest
{
protected:
    BrokDetailStressTest() : SimPanelTest({"--tick-ms", "10"}) {}
};

TEST_F(BrokDetailStressTest, SwitchingBrokersWhileTheStreamWritesLeavesNothingBehind)
{
    ASSERT_TRUE(StartEngine("demo01"));
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.StreamConnections() == 1; }));
    wxBoxSizer* sizer = NewFrame("Stress", wxPoint(40, 40), wxSize(640, 360), wxHORIZONTAL);
    BrokDetail* panels[2] = {};
    for (BrokDetail*& panel : panels)
    {
        panel = new BrokDetail(m_Frame, m_Engine.GetSubscriptions(), std::locale::classic());
        sizer->Add(panel, 1, wxEXPAND);
    }
    m_Frame->Show();
    m_Frame->Layout();

    constexpr const char* kBrokers[] = {"YP", "CC", "KZ", "AK", "YU"};
    constexpr int Switches = 200;
    for (int i = 0; i < Switches; ++i)
    {
        // The sides now share a broker, now not, now take the same one again.
        panels[0]->SetBroker(kBrokers[i % std::size(kBrokers)], 0);
        panels[1]->SetBroker(kBrokers[(i / 2) % std::size(kBrokers)], 1);
        if (i % 13 == 0)
            panels[1]->SetBroker("", 1);
        for (BrokDetail* panel : panels)
            panel->OnRefreshTimer();
        PumpUntil([] { return false; }, std::chrono::milliseconds(i % 10 == 0 ? 30 : 3));
    }
    // At the end both show the busiest of them.
    panels[0]->SetBroker("YP", 0);
    panels[1]->SetBroker("YP", 1);
    const BrokerDetailTopicPtr last = panels[0]->GetTopic();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last, panels[1]->GetTopic());
    EXPECT_EQ(m_Engine.GetSubscriptions().BrokerDetails().size(), 1u);
    // Under a sanitizer the stream may be far behind after the switches.
    ASSERT_TRUE(PumpUntil([&] { return Rows(last->BuyTable) > 0; }, std::chrono::seconds(60)));
    CustomGrid& grid = *panels[0]->GetGrid();
    EXPECT_TRUE(PumpUntil(
        [&]
        {
            panels[0]->OnRefreshTimer();
            return grid.GetNumberRows() > 0;
        },
        std::chrono::seconds(60)));

    CloseFrame();
    EXPECT_TRUE(m_Engine.GetSubscriptions().BrokerDetails().empty());
}
} // namespace broker_details_test
