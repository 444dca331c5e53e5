// The price event and its unused twin: queued on a window they arrive with
// their int; both are known to wx by name.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/PriceSelectEvent.h"
#include "ui/ThreadFinishedEvent.h"

namespace
{
// An order dialog stands in: it takes prices in its event table, for any id.
class PriceReceiver : public wxFrame
{
public:
    PriceReceiver() : wxFrame(nullptr, wxID_ANY, "Prices") {}
    std::vector<int> m_Prices;
    std::vector<wxObject*> m_Sources;

private:
    // Both vectors grow together, so the entry at one index in m_Prices and in m_Sources comes
    // from the same event.
    void OnPrice(PriceSelectEvent& event)
    {
        m_Prices.push_back(event.GetPrice());
        m_Sources.push_back(event.GetEventObject());
    }
    wxDECLARE_EVENT_TABLE();
};

// The macro takes a handler and no id, which lets the table match a price event whatever id it
// carries.
wxBEGIN_EVENT_TABLE(PriceReceiver, wxFrame) EVT_PRICE_SELECT_ANY(PriceReceiver::OnPrice) wxEND_EVENT_TABLE()

    TEST(PriceSelectEventTest, QueuedPriceArrivesAfterTheSenderReturns)
{
    auto* frame = new PriceReceiver;
    frame->Show();
    // Zero is sent as well, so a price of 0 must arrive like any other and not be taken for no
    // price.
    for (const int price : {9875, 0})
    {
        // The event dies at the end of each pass, before the loop runs. AddPendingEvent queues a
        // clone, so the price and the source must both survive Clone.
        PriceSelectEvent event(price, frame);
        frame->GetEventHandler()->AddPendingEvent(event);
    }
    EXPECT_TRUE(frame->m_Prices.empty()) << "queued, not handled at once";
    ASSERT_TRUE(PumpUntil([&] { return frame->m_Prices.size() == 2; }));
    EXPECT_EQ(frame->m_Prices, (std::vector<int>{9875, 0}));
    EXPECT_EQ(frame->m_Sources[1], frame);
    // Destroy only schedules the deletion of a top-level window. The pump lets it happen inside
    // this test.
    frame->Destroy();
    PumpEvents();
}

TEST(PriceSelectEventTest, BothEventsAreCreatedByNameAndCloneTheirInt)
{
    // wxCreateDynamicObject builds the object through its default constructor and gives null for a
    // name wx doesn't know. The cast passes that null on to the assertion.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("PriceSelectEvent"));
    auto* price = dynamic_cast<PriceSelectEvent*>(made.get());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetEventType(), EVT_PRICE_SELECT);
    EXPECT_EQ(price->GetId(), 0);
    EXPECT_EQ(price->GetEventObject(), nullptr);
    price->SetPrice(5125);
    price->SetId(7);
    // Clone hands over a new object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<wxEvent> copy(price->Clone());
    EXPECT_EQ(static_cast<PriceSelectEvent*>(copy.get())->GetPrice(), 5125);
    EXPECT_EQ(copy->GetId(), 7);

    std::unique_ptr<wxObject> other(wxCreateDynamicObject("ThreadFinishedEvent"));
    auto* finished = dynamic_cast<ThreadFinishedEvent*>(other.get());
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->GetEventType(), EVT_THREAD_FINISHED);
    EXPECT_NE(EVT_THREAD_FINISHED, EVT_PRICE_SELECT);
    finished->SetValue(3);
    std::unique_ptr<wxEvent> copied(finished->Clone());
    EXPECT_EQ(static_cast<ThreadFinishedEvent*>(copied.get())->GetValue(), 3);
}
} // namespace
