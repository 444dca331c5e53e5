// The order queue and order tracking windows on a real display, fed by the
// simulated broker's stream server: what View checks and subscribes, the
// orders a queue shows and how the status choice narrows them, an order
// followed by its IDX number with the volume queued ahead of it, the copy
// shortcut, and the topic let go when a window closes.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/stream/TopicColumns.h"
#include "engine/subscriptions/Subscriptions.h"
#include "panels/market/OrderDetailLookup.h"
#include "panels/market/OrderQueue.h"
#include "panels/market/OrderTracking.h"
#include "panels/market/OrderTracking2.h"
#include "panels/market/OrderTrackingGridTableDT.h"
#include "stream/SubscriptionRecord.h"
#include "tests/panels/market/MarketStreamTest.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/NumberField.h"
#include "ui/TIKOProStockCombo.h"

namespace order_queue_panels_test
{
constexpr const char* kCopy = "Copy to Clipboard";

/// The default profile's copy shortcut, as the main window's lookup answers.
std::string CommandOfKey(const wxKeyEvent& event)
{
    return event.ControlDown() && event.GetKeyCode() == 'C' ? kCopy : "";
}

/// The engine's order-number request and its answers, as the program's lookup.
class EngineLookup : public OrderDetailLookup
{
public:
    explicit EngineLookup(TIKOProClass& engine) : m_Engine(engine) {}
    void RequestOrderByIdxNumber(std::uint64_t number) override { m_Engine.RequestOrderByIdxNumber(number); }
    bool GetOrderDetail(std::uint64_t number, std::string& text) override
    {
        return m_Engine.GetOrderDetail(number, text);
    }

private:
    TIKOProClass& m_Engine;
};

/// A lookup the test answers itself.
class ScriptedLookup : public OrderDetailLookup
{
public:
    struct Script
    {
        std::vector<std::uint64_t> requested;
        std::map<std::uint64_t, std::string> answers;
    };
    explicit ScriptedLookup(Script& script) : m_Script(script) {}
    void RequestOrderByIdxNumber(std::uint64_t number) override { m_Script.requested.push_back(number); }
    bool GetOrderDetail(std::uint64_t number, std::string& text) override
    {
        const auto it = m_Script.answers.find(number);
        if (it == m_Script.answers.end())
            return false;
        text = it->second;
        return true;
    }

private:
    Script& m_Script;
};

class OrderQueuePanelsTest : public market_stream_test::MarketStreamTest
{
protected:
    template <typename Panel>
    Panel* Show(Panel* panel)
    {
        panel->ApplyTheme("Default");
        m_Frame->GetSizer()->Add(panel, 1, wxEXPAND);
        m_Frame->SetSize(wxSize(620, 300));
        m_Frame->Layout();
        PumpEvents();
        return panel;
    }

    OrderQueue* NewQueue()
    {
        return Show(new OrderQueue(m_Frame, m_Engine.GetSubscriptions(), m_Engine.GetReference(),
                                   m_Engine.GetAccounts(), std::locale::classic(), CommandOfKey));
    }

    OrderTracking2* NewTracking(std::unique_ptr<OrderDetailLookup> lookup)
    {
        return Show(new OrderTracking2(m_Frame, m_Engine.GetSubscriptions(), std::move(lookup),
                                       std::locale::classic(), CommandOfKey));
    }

    /// The subscribes (1) and unsubscribes (0) of order queues the server received.
    std::vector<SubscriptionRecord> QueueRequests() const
    {
        std::vector<SubscriptionRecord> requests;
        for (const SimStreamServer::Received& frame : m_Server.ReceivedFrames())
            if (frame.Type == StreamRecordType::OrderTracking && frame.CrcOk &&
                frame.Record.size() == SubscriptionRecord::Size)
                requests.push_back(SubscriptionRecord::FromBytes(frame.Record.data()));
        return requests;
    }

    /// The keys of the order queues the engine holds.
    std::vector<std::string> HeldKeys()
    {
        std::vector<std::string> keys;
        for (const TopicTablePtr& topic : m_Engine.GetSubscriptions().Topics(StreamTopicId::OrderTracking))
            keys.push_back(topic->Key);
        return keys;
    }

    /// The offer price of BBCA's regular market with the most orders queued.
    int BusiestOffer() const
    {
        int price = 0;
        std::int32_t most = 0;
        for (const BookLevelRecord& level : m_Market.OrderBook("BBCA", "RG"))
            if (level.Side == 'O' && level.Frequency > most)
            {
                most = level.Frequency;
                price = static_cast<int>(level.Price);
            }
        return price;
    }

    std::vector<OrderQueueRecord> Offers(int price) const
    {
        return m_Market.OrderQueue("BBCA", "RG", 'O', static_cast<float>(price));
    }

    /// A level of BBCA's regular market holding queued orders after orders
    /// that left it (the market ticked until there is one), as its key.
    std::string MixedLevel()
    {
        for (int tick = 0; tick < 500; ++tick)
        {
            for (const BookLevelRecord& level : m_Market.OrderBook("BBCA", "RG"))
            {
                const auto orders = m_Market.OrderQueue("BBCA", "RG", level.Side, level.Price);
                // The last queued order, and before it both a queued order and one that left.
                const auto last = std::find_if(orders.rbegin(), orders.rend(),
                                               [](const OrderQueueRecord& o) { return o.Status == 'Q'; });
                if (last == orders.rend())
                    continue;
                const auto before = std::prev(last.base());
                const bool queuedAhead = std::any_of(
                    orders.begin(), before, [](const OrderQueueRecord& o) { return o.Status == 'Q'; });
                const bool goneAhead = std::any_of(orders.begin(), before,
                                                   [](const OrderQueueRecord& o) { return o.Status != 'Q'; });
                if (queuedAhead && goneAhead)
                {
                    m_Level = orders;
                    return "BBCA.RG." + std::string(1, level.Side) + "." +
                           std::to_string(static_cast<int>(level.Price));
                }
            }
            m_Market.Tick();
        }
        return "";
    }

    /// The last queued order of the level MixedLevel found, and the lots
    /// queued ahead of it: the balance of the orders before it still queued.
    std::pair<OrderQueueRecord, int> LastQueuedOrder() const
    {
        std::size_t at = m_Level.size() - 1;
        while (m_Level[at].Status != 'Q')
            --at;
        int ahead = 0;
        for (std::size_t i = 0; i < at; ++i)
            if (m_Level[i].Status == 'Q')
                ahead += static_cast<int>(m_Level[i].RemainingVolume / 100);
        return {m_Level[at], ahead};
    }

    /// Once the window has selected the order it follows (its refresh run by
    /// hand), that row's order number; "" while not one row is selected.
    static std::string SelectedOrder(OrderTracking2& panel)
    {
        EXPECT_TRUE(PumpUntil(
            [&]
            {
                panel.GetTracking().OnRefreshTimer();
                return panel.GetTracking().IsHighlightDone();
            }));
        const CustomGrid& grid = *panel.GetTracking().GetGrid();
        const wxArrayInt selected = grid.GetSelectedRows();
        return selected.size() == 1 ? grid.GetCellValue(selected[0], 0).utf8_string() : std::string();
    }

    static void Click(CustomButton& button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button.GetId());
        click.SetEventObject(&button);
        button.ProcessWindowEvent(click);
    }

    static void Choose(wxChoice& choice, const wxString& text)
    {
        choice.SetStringSelection(text);
        wxCommandEvent chosen(wxEVT_CHOICE, choice.GetId());
        chosen.SetEventObject(&choice);
        chosen.SetString(text);
        choice.ProcessWindowEvent(chosen);
    }

    /// Ctrl+C in the grid; true when the key went on.
    static bool PressCopy(OrderTracking& tracking)
    {
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = 'C';
        hook.m_controlDown = true;
        hook.SetEventObject(tracking.GetGrid());
        tracking.GetGrid()->ProcessWindowEvent(hook);
        return hook.GetSkipped();
    }

    static std::string Number(const OrderQueueRecord& order) { return std::to_string(order.OrderNumber); }

    /// The orders of the level MixedLevel found, in arrival order.
    std::vector<OrderQueueRecord> m_Level;
};

TEST_F(OrderQueuePanelsTest, ViewSubscribesTheQueueOfTheInputsAndTellsWhatIsWrongWithThem)
{
    OrderQueue* queue = NewQueue();
    MessageBoxCapture prompts;
    EXPECT_EQ(queue->GetParam(), "");
    EXPECT_EQ(queue->GetStatusChoice().GetStringSelection(), "All");

    queue->GetStockPicker().SetValue("ABCD");
    queue->GetPriceField().ChangeValue("+1250");
    queue->GetSideChoice().SetStringSelection("O");
    queue->GetBoardChoice().SetStringSelection("TN");
    Click(queue->GetViewButton());
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(queue->GetParam(), "ABCD.TN.O.1250");
    EXPECT_TRUE(queue->GetViewButton().IsEnabled());
    ASSERT_TRUE(WaitFor([&] { return QueueRequests().size() == 1; }));
    const SubscriptionRecord asked = QueueRequests().front();
    EXPECT_EQ(asked.Action, 1);
    EXPECT_EQ(asked.StockCode, "ABCD");
    EXPECT_EQ(asked.Side, 'O');
    EXPECT_EQ(asked.Price, 1250.0f);
    EXPECT_EQ(asked.Board, SubscriptionRecord::BoardByte("TN"));

    struct Case
    {
        const char* stock;
        const char* price;
        const char* message;
    };
    // A price that does not read is said by its field, naming what was typed.
    const char* const unread = " is not a number this field can read. Type a whole number like: 1500000";
    const Case refused[] = {
        {"ABCD", "1250.5", nullptr},
        {"ABCD", "12a", nullptr},
        {"ABCD", "-", nullptr},
        {"ABCD", "", "Please Input the Correct Price"},
        {"", "1250", "Please Input the Correct Stock Code"},
    };
    for (const Case& c : refused)
    {
        SCOPED_TRACE(std::string(c.stock) + " " + c.price);
        const std::size_t before = prompts.Messages().size();
        queue->GetStockPicker().SetValue(c.stock);
        queue->GetPriceField().ChangeValue(c.price);
        Click(queue->GetViewButton());
        ASSERT_EQ(prompts.Messages().size(), before + 1);
        EXPECT_EQ(prompts.Messages().back().text, c.message != nullptr
                                                      ? std::string(c.message)
                                                      : "Price: \"" + std::string(c.price) + "\"" + unread);
        EXPECT_EQ(prompts.Messages().back().caption,
                  std::string(c.message != nullptr ? wxMessageBoxCaptionStr : NumberField::kCaption));
        EXPECT_TRUE(queue->GetViewButton().IsEnabled());
        EXPECT_EQ(queue->GetParam(), "ABCD.TN.O.1250") << "the queue shown stays";
    }
    EXPECT_EQ(HeldKeys(), std::vector<std::string>{"ABCD.TN.O.1250"});
}

TEST_F(OrderQueuePanelsTest, ASavedKeyFillsTheInputsAndShowsTheQueuesOrders)
{
    OrderQueue* queue = NewQueue();
    // A new window's empty state keeps the default choices.
    ASSERT_TRUE(queue->SetParam(""));
    EXPECT_EQ(queue->GetSideChoice().GetStringSelection(), "B");
    EXPECT_EQ(queue->GetBoardChoice().GetStringSelection(), "RG");
    ASSERT_TRUE(queue->SetParam("ABCD.tn.b.900"));
    EXPECT_EQ(queue->GetStockPicker().GetValue(), "ABCD");
    EXPECT_EQ(queue->GetBoardChoice().GetStringSelection(), "TN");
    EXPECT_EQ(queue->GetSideChoice().GetStringSelection(), "B");
    EXPECT_EQ(queue->GetPriceField().GetValue(), "900");
    EXPECT_EQ(queue->GetParam(), "ABCD.tn.b.900") << "taken as given";

    const std::string key = MixedLevel();
    ASSERT_FALSE(key.empty());
    ASSERT_TRUE(queue->SetParam(key));
    EXPECT_EQ(HeldKeys(), std::vector<std::string>{key}) << "the old queue is let go";
    const std::vector<OrderQueueRecord>& offers = m_Level;
    OrderTracking& tracking = queue->GetTracking();
    CustomGrid& grid = *tracking.GetGrid();
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            tracking.OnRefreshTimer();
            return grid.GetNumberRows() == static_cast<int>(offers.size());
        }));
    // Lowest order number first, volumes in lots.
    for (int row = 1; row < grid.GetNumberRows(); ++row)
        EXPECT_LT(std::stoll(grid.GetCellValue(row - 1, 0).ToStdString()),
                  std::stoll(grid.GetCellValue(row, 0).ToStdString()));
    EXPECT_EQ(grid.GetCellValue(0, 0), Number(offers.front()));
    EXPECT_EQ(grid.GetCellValue(0, 3), std::to_string(static_cast<int>(offers.front().OrderVolume / 100)));

    int queued = 0;
    for (const OrderQueueRecord& order : offers)
        queued += order.Status == 'Q';
    ASSERT_LT(queued, grid.GetNumberRows());
    Choose(queue->GetStatusChoice(), "Q");
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            tracking.OnRefreshTimer();
            return grid.GetNumberRows() == queued;
        }));
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        EXPECT_EQ(grid.GetCellValue(row, 2), "Q") << row;
    SaveScreenshot(m_Frame, "order-queue");

    // Closing lets the queue go, on the server too.
    m_Frame->GetSizer()->Detach(queue);
    queue->Destroy();
    PumpEvents();
    EXPECT_TRUE(HeldKeys().empty());
    ASSERT_TRUE(WaitFor([&] { return m_Feed.TopicCount() == 0; }));
}

TEST_F(OrderQueuePanelsTest, AnOrderFollowedByItsNumberIsSelectedWithTheVolumeAheadOfIt)
{
    const std::string key = MixedLevel();
    ASSERT_FALSE(key.empty());
    const auto [tracked, ahead] = LastQueuedOrder();
    ASSERT_GT(ahead, 0);

    OrderTracking2* panel = NewTracking(std::make_unique<EngineLookup>(m_Engine));
    EXPECT_EQ(panel->GetVolumeLabel().GetLabel(), " Vol. Left : 0");
    EXPECT_EQ(panel->GetStatusChoice().GetStringSelection(), "All");
    panel->GetIdxField().ChangeValue(Number(tracked));
    Click(panel->GetViewButton());
    ASSERT_TRUE(WaitFor([&] { return Received(StreamRecordType::OrderDetail, 1) == 1; }));
    const auto frames = m_Server.ReceivedFrames();
    for (const SimStreamServer::Received& frame : frames)
    {
        if (frame.Type != StreamRecordType::OrderDetail)
            continue;
        EXPECT_EQ(SubscriptionRecord::FromBytes(frame.Record.data()).GetOrderNumber(),
                  static_cast<std::uint64_t>(tracked.OrderNumber));
    }

    // The answer moves the grid to the order's queue, which selects the order once it shows.
    ASSERT_TRUE(PumpUntil([&] { return !panel->IsLookingUp(); }));
    EXPECT_EQ(panel->GetTracking().GetKey(), key);
    EXPECT_EQ(SelectedOrder(*panel), Number(tracked));
    CustomGrid& grid = *panel->GetTracking().GetGrid();
    EXPECT_TRUE(panel->IsCountingVolume());
    panel->OnVolumeTimer();
    EXPECT_EQ(panel->GetVolumeLabel().GetLabel(), key + " Vol. Left : " + std::to_string(ahead));
    SaveScreenshot(m_Frame, "order-tracking");

    // The copy shortcut takes the selected order's number, nothing without a selection.
    EXPECT_FALSE(PressCopy(panel->GetTracking()));
    EXPECT_EQ(ClipboardText(), Number(tracked));
    grid.ClearSelection();
    EXPECT_FALSE(PressCopy(panel->GetTracking()));
    EXPECT_EQ(ClipboardText(), "");
    wxKeyEvent other(wxEVT_CHAR_HOOK);
    other.m_keyCode = 'V';
    other.m_controlDown = true;
    grid.ProcessWindowEvent(other);
    EXPECT_TRUE(other.GetSkipped()) << "other keys go on";

    // Not saved with the workspace; closing lets the queue go.
    EXPECT_EQ(panel->GetParam(), "");
    m_Frame->GetSizer()->Detach(panel);
    panel->Destroy();
    PumpEvents();
    EXPECT_TRUE(HeldKeys().empty());
}

// The customer types the order's number as "+N" or with leading zeros, key
// by key, and clicks View: the same order is followed, selected and counted
// as when typed plainly.
TEST_F(OrderQueuePanelsTest, ANumberTypedWithASignOrLeadingZerosFollowsThatOrder)
{
    const std::string key = MixedLevel();
    ASSERT_FALSE(key.empty());
    const auto [tracked, ahead] = LastQueuedOrder();
    ASSERT_GT(ahead, 0);

    OrderTracking2* panel = NewTracking(std::make_unique<EngineLookup>(m_Engine));
    ASSERT_TRUE(ShowOnScreen(*m_Frame));
    for (const std::string& typed : {"+" + Number(tracked), "000" + Number(tracked)})
    {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(CustomerInput::Type(panel->GetIdxField(), typed));
        CustomerInput::Click(panel->GetViewButton());
        ASSERT_TRUE(PumpUntil([&] { return panel->GetTracking().GetKey() == key && !panel->IsLookingUp(); }));
        EXPECT_EQ(SelectedOrder(*panel), Number(tracked));
        panel->OnVolumeTimer();
        EXPECT_EQ(panel->GetVolumeLabel().GetLabel(), key + " Vol. Left : " + std::to_string(ahead));
    }
}

TEST_F(OrderQueuePanelsTest, OnlyTheNumberViewedLastIsTrackedAndItsLeavingStopsTheCount)
{
    ScriptedLookup::Script script;
    OrderTracking2* panel = NewTracking(std::make_unique<ScriptedLookup>(script));
    MessageBoxCapture prompts;
    for (const char* bad : {"9223372036854775808", "1 2", ""})
        panel->ShowOrder(bad);
    ASSERT_EQ(prompts.Messages().size(), 3u);
    EXPECT_EQ(prompts.Messages().front().text, "Please Input the correct IDX Number");
    EXPECT_TRUE(script.requested.empty());

    panel->ShowOrder("+11");
    EXPECT_EQ(script.requested, std::vector<std::uint64_t>{11});
    EXPECT_EQ(panel->GetIdxField().GetValue(), "+11");
    panel->OnLookupTimer();
    EXPECT_TRUE(panel->IsLookingUp()) << "no answer yet";
    // A number of 0 or below asks nothing, and the lookup of 11 ends with it.
    panel->SetParam("-3");
    EXPECT_EQ(script.requested, std::vector<std::uint64_t>{11});
    EXPECT_FALSE(panel->IsLookingUp());
    script.answers[11] = "BBCA.RG.O.10050";
    panel->OnLookupTimer();
    EXPECT_EQ(panel->GetTracking().GetKey(), "") << "11 is no longer viewed";
    EXPECT_FALSE(panel->IsCountingVolume());

    // An empty answer ends the lookup without tracking anything.
    script.answers[12] = "";
    panel->SetParam("12");
    panel->OnLookupTimer();
    EXPECT_FALSE(panel->IsLookingUp());
    EXPECT_EQ(panel->GetTracking().GetKey(), "");

    // The tracked order leaves its queue: 0, and the count stops.
    const int price = BusiestOffer();
    const std::vector<OrderQueueRecord> offers = Offers(price);
    ASSERT_FALSE(offers.empty());
    const std::string key = "BBCA.RG.O." + std::to_string(price);
    script.answers[static_cast<std::uint64_t>(offers.back().OrderNumber)] = key;
    panel->ShowOrder(Number(offers.back()));
    panel->OnLookupTimer();
    ASSERT_EQ(panel->GetTracking().GetKey(), key);
    Settle();
    const TopicTablePtr topic = panel->GetTracking().GetTopic();
    ASSERT_TRUE(topic);
    ASSERT_TRUE(WaitFor(
        [&]
        {
            DataTable::ScopedLock lock(topic->Table);
            return topic->Table.GetRowCount() == static_cast<int>(offers.size());
        }));
    {
        DataTable::ScopedLock lock(topic->Table);
        DataRow* row = topic->Table.FindRowByInt64(offers.back().OrderNumber);
        ASSERT_NE(row, nullptr);
        row->SetString(OrderTrackingColumn::Status, "D");
    }
    panel->OnVolumeTimer();
    EXPECT_EQ(panel->GetVolumeLabel().GetLabel(), key + " Vol. Left : 0");
    EXPECT_FALSE(panel->IsCountingVolume());
}
} // namespace order_queue_panels_test
