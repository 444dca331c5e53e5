// The "Advertisement" window on a real display against the simulated
// broker's stream: the topic it takes for a state text, the state it saves,
// the ladder it shows, and that nothing stays subscribed once it is closed.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "engine/TIKOProClass.h"
#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/Advertisement.h"
#include "panels/market/Advertisement2.h"
#include "panels/market/AdvertisementGridTableDT.h"
#include "panels/market/SelectedQuote.h"
#include "stream/StreamTopic.h"
#include "tests/panels/market/SimPanelTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SentSubscriptions.h"
#include "tests/support/SimProcess.h"
#include "tests/support/WaitFor.h"
#include "ui/BoardPanel.h"
#include "ui/BoardPanelEvents.h"
#include "ui/CustomGrid.h"

namespace advertisement_test
{
using namespace std::chrono_literals;

class AdvertisementTest : public sim_panel_test::SimPanelTest
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an engine
        // that did not start.
        ASSERT_TRUE(StartEngine("budi.santoso"));
        NewFrame("Advertisement", wxPoint(0, 0), wxSize(520, 360));
        // The frame is the panel's parent and deletes it, so m_Panel is only a borrowed pointer.
        m_Panel =
            new Advertisement2(m_Frame, m_Engine.GetReference(), m_Engine.GetAccounts(),
                               m_Engine.GetSubscriptions(), m_Engine.GetMarket(), std::locale::classic());
        m_Frame->GetSizer()->Add(m_Panel, 1, wxEXPAND);
        m_Frame->Show();
        m_Frame->Layout();
        m_Panel->ApplyTheme("Dark");
        // Lets the events raised by showing and laying out the window run before a test acts on
        // the panel.
        PumpEvents();
    }

    /// The negotiated-book subscriptions (action 1) and unsubscriptions (0) the simulator received for
    /// `code`.
    std::vector<int> NegotiatedActions(const std::string& code)
    {
        // The topic lists its record types in two places, and both are needed to see all its
        // traffic. Zero entries are left out of the filter.
        const StreamTopic& topic = StreamTopicOf(StreamTopicId::NegotiatedBook);
        std::vector<std::uint8_t> types;
        for (const StreamSendTypes& sends : {topic.SendTypes, topic.NegotiatedSendTypes})
            std::copy_if(sends.begin(), sends.end(), std::back_inserter(types),
                         [](std::uint8_t type) { return type != 0; });
        // Kept in the order given by SentSubscriptions, which the closing check relies on when it
        // looks at the last action.
        std::vector<int> actions;
        for (const SentSubscription& sent : SentSubscriptions(m_Sim.StreamReceived(), types))
            if (sent.Record.StockCode == code)
                actions.push_back(sent.Record.Action);
        return actions;
    }

    bool Held(const std::string& key)
    {
        // The guard is held across the lookup, and only whether a topic was found leaves the
        // function, not the pointer itself.
        auto guard = m_Engine.GetSubscriptions().Lock();
        return m_Engine.GetSubscriptions().FindTopic(guard, StreamTopicId::NegotiatedBook, key) != nullptr;
    }

    // Dangles once the frame has been destroyed, so it must not be used after that.
    Advertisement2* m_Panel = nullptr;
};

TEST_F(AdvertisementTest, AStateTextSubscribesTheNegotiatedBookAndClosingLeavesNoTopic)
{
    EXPECT_EQ(m_Panel->WindowType, 12);
    EXPECT_TRUE(m_Panel->SetParam("BBCA.NG"));
    EXPECT_EQ(m_Panel->GetParam(), "BBCA.NG");
    // The stock and board of the state text turn into the topic's key: "BBCA.NG" becomes
    // "OBNG.BBCA".
    EXPECT_EQ(m_Panel->GetAdvertisement()->GetKey(), "OBNG.BBCA");
    EXPECT_TRUE(Held("OBNG.BBCA"));
    // The engine holds the topic at once, but the request reaches the simulator over the stream a
    // little later, hence the wait.
    ASSERT_TRUE(WaitFor([&] { return !NegotiatedActions("BBCA").empty(); }, 20s));

    // Advertisements as the engine files them: one offer, two bids at one price.
    DataTable* table = m_Panel->GetAdvertisement()->GetTable()->GetRowView().GetDataTable();
    ASSERT_NE(table, nullptr);
    {
        namespace N = NegotiatedBookColumn;
        // The lock covers all three commits, and the block ends it before events are pumped to
        // refresh the ladder.
        DataTable::ScopedLock lock(*table);
        struct Ad
        {
            std::int64_t order;
            float price;
            double bid;
            const char* buyer;
            double offer;
            const char* seller;
        };
        // Each advertisement fills one side and leaves the other at 0 and an empty broker. The
        // bids use price 1 so that the check below can pick them out of the ladder by the text
        // "1".
        for (const Ad& ad : {Ad{901, 10150, 0, "", 500000, "YP"}, Ad{902, 1, 100000, "CC", 0, ""},
                             Ad{903, 1, 250000, "AK", 0, ""}})
        {
            DataRow* row = table->BeginRow();
            row->SetInt64(N::OrderId, ad.order);
            row->SetFloat(N::Price, ad.price);
            row->SetDouble(N::BidVolume, ad.bid);
            row->SetString(N::Buyer, ad.buyer);
            row->SetDouble(N::OfferVolume, ad.offer);
            row->SetString(N::Seller, ad.seller);
            table->CommitRow();
        }
    }
    // The simulator's own advertisements stand beside these; the two bids at one price take a row each.
    const auto buyersAtOne = [&]
    {
        // Fetched anew on each call, because PumpUntil repeats the check while the ladder is being
        // refreshed.
        const AdvertisementLadder& ladder = m_Panel->GetAdvertisement()->GetTable()->GetLadder();
        std::vector<std::string> buyers;
        for (int r = 0; r < ladder.GetLadderRowCount(); ++r)
            if (ladder.GetLadderCellText(r, AdvertisementLadder::kBidColumn) == "1")
                buyers.push_back(ladder.GetLadderCellText(r, AdvertisementLadder::kBuyerColumn));
        return buyers;
    };
    // Events have to be pumped while waiting, as a window's timers and repaints do not run
    // otherwise. AK must stand above CC although it was committed after it.
    ASSERT_TRUE(PumpUntil([&] { return buyersAtOne() == std::vector<std::string>{"AK", "CC"}; }, 20s));
    PumpEvents();
    SaveScreenshot(m_Frame, "advertisement");

    // Another stock from the bar moves the topic; the board stays "NG".
    m_Panel->ChangeStock("TLKM", "NG");
    EXPECT_FALSE(Held("OBNG.BBCA"));
    EXPECT_TRUE(Held("OBNG.TLKM"));
    // wxWidgets deletes a destroyed frame later, during event handling, so the pump below has to
    // come before the check that the topic is gone. The pointer is cleared so that nothing uses
    // the dying frame.
    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    EXPECT_FALSE(Held("OBNG.TLKM"));
    EXPECT_TRUE(WaitFor(
        [&]
        {
            // Each of the topic's record types is asked for, then given up.
            const std::vector<int> actions = NegotiatedActions("TLKM");
            // As many 0s as 1s means that each subscription was given up: {1, 1, 0, 0} has two 0s,
            // and 2 * 2 equals its size of 4. With {1, 1, 0} the wait goes on.
            const auto given = std::count(actions.begin(), actions.end(), 0);
            return !actions.empty() && given * 2 == static_cast<long>(actions.size()) && actions.back() == 0;
        },
        20s));
}

TEST_F(AdvertisementTest, AnEmptyOrCodelessStateChangesNothing)
{
    // SetParam returns true even for a text it takes nothing from, so the result does not tell
    // whether a stock was set.
    EXPECT_TRUE(m_Panel->SetParam(""));
    EXPECT_TRUE(m_Panel->SetParam(".NG"));
    EXPECT_EQ(m_Panel->GetAdvertisement()->GetKey(), "");
    // An empty code, the dot and the board "NG".
    EXPECT_EQ(m_Panel->GetParam(), ".NG");
}
TEST_F(AdvertisementTest, AnEmptyOrRefusedKeyHoldsKeepsAndRefreshesNothing)
{
    Advertisement& ads = *m_Panel->GetAdvertisement();
    // Nothing at all, another topic's key, and the right prefix with no stock after it.
    for (const char* key : {"", "SQ.BBCA.RG", "OBNG"})
    {
        SCOPED_TRACE(key);
        // Each round starts from a good key, so there is a topic to drop and a running timer to
        // stop.
        ads.SetStock("OBNG.BBCA");
        ASSERT_TRUE(ads.m_timer.IsRunning());
        ads.SetStock(key);
        EXPECT_EQ(ads.GetKey(), "");
        EXPECT_FALSE(ads.m_timer.IsRunning());
        EXPECT_FALSE(Held("OBNG.BBCA"));
        // Looks at the whole topic kind, so a topic held under the refused key itself would be
        // noticed too.
        EXPECT_TRUE(m_Engine.GetSubscriptions().Topics(StreamTopicId::NegotiatedBook).empty());
    }
}

TEST_F(AdvertisementTest, AStockFromTheBarIsShownOnTheNegotiatedBoard)
{
    // Starts on the board "RG", so the "NG" expected below cannot simply be left over from the
    // state text.
    m_Panel->SetParam("BBCA.RG");
    BoardPanelStockEvent picked(m_Panel->m_boardPanel->GetId(), "TLKM - Telkom Indonesia (Persero) Tbk.");
    // The event is handled before this call returns, so the results can be checked without
    // pumping.
    m_Panel->ProcessWindowEvent(picked);
    EXPECT_EQ(m_Panel->GetParam(), "TLKM.NG");
    EXPECT_EQ(m_Panel->GetAdvertisement()->GetKey(), "OBNG.TLKM");
    // The quote moves along with the ladder, to the same stock and board.
    EXPECT_EQ(m_Panel->GetQuote()->GetKey(), "SQ.TLKM.NG");
    EXPECT_FALSE(Held("OBNG.BBCA"));

    // A toggle keeps the board "NG" for the stock the bar remembers.
    m_Panel->m_boardPanel->m_stock = "ASII";
    BoardPanelBoardEvent toggled(m_Panel->m_boardPanel->GetId(), 1);
    m_Panel->ProcessWindowEvent(toggled);
    EXPECT_EQ(m_Panel->GetParam(), "ASII.NG");
    EXPECT_TRUE(Held("OBNG.ASII"));
}
} // namespace advertisement_test
