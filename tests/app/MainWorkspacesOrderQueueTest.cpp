// The order queue windows as the program builds them on a workspace page,
// over an engine on the simulated broker's stream: a book's "Order &Queue"
// opens a queue filled with the market's orders, the main window's copy
// shortcut reaches the queue's grid, and a reopened workspace shows the same
// queue again while the order tracking window comes back empty.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include "app/CurrentPageOrderQueue.h"
#include "app/MainWorkspaces.h"
#include "app/core/ShortcutProfiles.h"
#include "panels/market/OrderQueue.h"
#include "panels/market/OrderTracking2.h"
#include "sim/SimMarket.h"
#include "sim/SimMarketFeed.h"
#include "sim/SimStreamServer.h"
#include "stream/StreamRecordType.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimStreamChecks.h"
#include "tests/support/StreamLogin.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/WaitFor.h"
#include "ui/CustomGrid.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_workspaces_order_queue_test
{
// Runs an engine against a simulated stream server, with a market whose own order lists serve as
// the expected result. The server and the market come before the feed, and the host and the skin
// before the workspaces, because the later members are constructed from the earlier ones.
class MainWorkspacesOrderQueueTest : public ::testing::Test
{
protected:
    // The order matters: the engine is connected first, then the shortcut lookup is installed, and
    // only then is the page created whose panels send requests and receive keys.
    void SetUp() override
    {
        ASSERT_TRUE(StartEngineOnStream(m_Host.m_Engine, m_Server.Start(0), "demo01"));
        // Connected: a lookup sent before would go nowhere.
        ASSERT_TRUE(WaitFor([&] { return ReceivedRequests(m_Server, StreamRecordType::StockList, 0) == 1; }));
        m_Profiles.BuildDefaultShortcutProfile();
        // Asks for the active profile at each key press instead of keeping one, so a change of
        // profile would apply from the next key on. The lambda captures the fixture, which owns
        // both the profiles and the workspaces.
        m_Workspaces.SetCommandOfKey(
            [this](const wxKeyEvent& event) {
                return m_Profiles.GetActiveProfile()
                    .FindCommand(TIKOPROCharHook::ShortcutFromKeyEvent(event))
                    .command;
            });
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Pages", wxPoint(20, 20), wxSize(700, 420));
        m_Notebook = new wxAuiNotebook(m_Frame, wxID_ANY);
        m_Frame->Show();
        m_Page = m_Workspaces.NewPage(*m_Notebook, "Workspace 1");
        PumpEvents();
    }

    // Windows go first, while the engine they read from still runs; then the feed stops, and the
    // engine's thread last.
    void TearDown() override
    {
        m_Frame->Destroy();
        PumpEvents();
        m_Feed.Stop();
        m_Host.m_Engine.StopThread();
    }

    /// An offer price of BBCA with orders queued.
    int QueuedOffer() const
    {
        // Returns the first level on side 'O' with at least one order. With none it returns 0,
        // which the tests reject before they use the price.
        for (const BookLevelRecord& level : m_Market.OrderBook("BBCA", "RG"))
            if (level.Side == 'O' && level.Frequency > 0)
                return static_cast<int>(level.Price);
        return 0;
    }

    TempWorkDir m_WorkDir;
    SimStreamServer m_Server;
    SimMarket m_Market{
        {{"BBCA", 10025}, {"TLKM", 3130}},
        [](int price) {
            // Maps a price to a value by band, with each upper bound excluded: 199 gives 1, 200
            // gives 2, 3130 gives 10 and 10025 gives 25.
            return price < 200 ? 1 : price < 500 ? 2 : price < 2000 ? 5 : price < 5000 ? 10 : 25;
        },
        {"CC", "YP"},
        {},
        17};
    SimMarketFeed m_Feed{m_Market, m_Server};
    PlainMainFormHost m_Host;
    const std::string m_Skin = "Default";
    MainWorkspaces m_Workspaces{m_Host, m_Skin};
    ShortcutProfiles m_Profiles;
    wxFrame* m_Frame = nullptr;
    wxAuiNotebook* m_Notebook = nullptr;
    IFMWorkspacePanel* m_Page = nullptr;
};

// Follows one queue through its life: opened from a book's key, filled over the stream, used
// through the copy shortcut, then saved and restored on a second page.
TEST_F(MainWorkspacesOrderQueueTest, ABooksOrderQueueOpensTheLevelsOrdersAndTheWorkspaceKeepsIt)
{
    const int price = QueuedOffer();
    ASSERT_GT(price, 0);
    // The key joins stock, board, side and price with dots; a price of 10050 would give
    // "BBCA.RG.O.10050". The same string is the panel's parameter, which is how the saved page
    // finds the queue again.
    const std::string key = "BBCA.RG.O." + std::to_string(price);
    const auto orders = m_Market.OrderQueue("BBCA", "RG", 'O', static_cast<float>(price));
    // The opener is given a function for the page, not the page itself, so it can ask for the
    // current one when it is used.
    CurrentPageOrderQueue opener([this] { return m_Page; }, m_Workspaces.GetPanelFactories());
    ASSERT_TRUE(opener.CanOpenOrderQueue());
    opener.OpenOrderQueue(key);
    m_Page->AddOrderTracking("");
    PumpEvents();
    ASSERT_EQ(PanelsOf<OrderQueue>(*m_Page).size(), 1u);
    OrderQueue& queue = *PanelsOf<OrderQueue>(*m_Page).front();
    EXPECT_EQ(queue.GetParam(), key);
    OrderTracking& tracking = queue.GetTracking();
    CustomGrid& grid = *tracking.GetGrid();
    // The orders arrive over the stream in their own time, so each round of the wait triggers the
    // refresh by hand and compares the row count with the market's list.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            tracking.OnRefreshTimer();
            return grid.GetNumberRows() == static_cast<int>(orders.size());
        }));

    // The main window's profile: CTRL+C copies the selected order's number.
    ASSERT_TRUE(tracking.SelectOrder(std::to_string(orders.front().OrderNumber)));
    // The key event is built by hand and sent to the grid. It has to pass through the profile
    // lookup set up in SetUp; not being skipped shows that a handler took it, and the clipboard
    // shows which command ran.
    wxKeyEvent copy(wxEVT_CHAR_HOOK);
    copy.m_keyCode = 'C';
    copy.m_controlDown = true;
    grid.ProcessWindowEvent(copy);
    EXPECT_FALSE(copy.GetSkipped());
    EXPECT_EQ(ClipboardText(), std::to_string(orders.front().OrderNumber));

    // Saved and opened again: the same queue; the tracking window empty.
    m_Page->SetLayoutPath((m_WorkDir.Path() / "queues.kxw").string());
    ASSERT_TRUE(m_Page->SaveWorkspace());
    IFMWorkspacePanel* reopened = m_Workspaces.NewPage(*m_Notebook, "Workspace 2");
    reopened->LoadWorkspace((m_WorkDir.Path() / "queues.kxw").string());
    EXPECT_TRUE(PumpUntil([&] { return !reopened->IsLoading(); }));
    PumpEvents();
    ASSERT_EQ(PanelsOf<OrderQueue>(*reopened).size(), 1u);
    EXPECT_EQ(PanelsOf<OrderQueue>(*reopened).front()->GetParam(), key);
    ASSERT_EQ(PanelsOf<OrderTracking2>(*reopened).size(), 1u);
    OrderTracking2& restored = *PanelsOf<OrderTracking2>(*reopened).front();
    EXPECT_EQ(restored.GetTracking().GetKey(), "");
    EXPECT_FALSE(restored.IsLookingUp());
    // The restored tracking window has no key and sends no order lookup; the queue beside it is
    // restored from its own key.
    EXPECT_EQ(ReceivedRequests(m_Server, StreamRecordType::OrderDetail, 1), 0);
}

// Starts from an order number alone and expects the panel to find the queue that holds it, so the
// price used to pick the order must reappear in the key.
TEST_F(MainWorkspacesOrderQueueTest, OrderTrackingOpenedWithAnIdxNumberFollowsThatOrder)
{
    const int price = QueuedOffer();
    ASSERT_GT(price, 0);
    const auto orders = m_Market.OrderQueue("BBCA", "RG", 'O', static_cast<float>(price));
    // Guards back() below, which is undefined on an empty list.
    ASSERT_FALSE(orders.empty());
    // The cast makes the argument match %lld whatever integer type the order number has.
    m_Page->AddOrderTracking(wxString::Format("%lld", static_cast<long long>(orders.back().OrderNumber)));
    PumpEvents();
    ASSERT_EQ(PanelsOf<OrderTracking2>(*m_Page).size(), 1u);
    OrderTracking2& panel = *PanelsOf<OrderTracking2>(*m_Page).front();
    // The parameter is empty even though a number was passed in, which fits the first test, where
    // the window comes back empty from a saved page.
    EXPECT_EQ(panel.GetParam(), "");
    // The lookup needs an answer from the server, so the key is read only after it has ended.
    ASSERT_TRUE(PumpUntil([&] { return !panel.IsLookingUp(); }));
    EXPECT_EQ(panel.GetTracking().GetKey(), "BBCA.RG.O." + std::to_string(price));
}
} // namespace main_workspaces_order_queue_test
