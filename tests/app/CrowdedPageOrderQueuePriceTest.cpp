// The order queue window's Price on a crowded workspace page, typed key by
// key in both number formats: a refused text is said once when Tab leaves
// the field, before any click on View, and one click on View with a refused
// text shows one box and views nothing.
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "panels/market/OrderQueue.h"
#include "panels/market/OrderTracking.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomButton.h"

namespace crowded_page_order_queue_price_test
{
/// Prices the field refuses in the test's number format ("id" or "en"): a
/// fraction of a rupiah and digits grouped out of place.
struct RefusedPrices
{
    const char* format;
    std::vector<std::string> keys;
};

void PrintTo(const RefusedPrices& prices, std::ostream* out)
{
    *out << prices.format << " format";
}

class CrowdedPageOrderQueuePriceTest : public SimBrokerTest,
                                       public ::testing::WithParamInterface<RefusedPrices>
{
protected:
    CrowdedPageOrderQueuePriceTest()
    {
        m_Host.m_Engine.GetDisplay().SetNumberLocale(typed_numbers::NumberFormat(GetParam().format));
    }

    void SetUp() override
    {
        m_Queue = m_Crowd.Open<OrderQueue>(PanelKind::OrderQueue);
        ASSERT_NE(m_Queue, nullptr);
    }

    /// Lets whatever the last click and the leaving queued run, then counts the boxes since `from`.
    std::size_t ToldSince(std::size_t from)
    {
        bool barrier = false;
        wxTheApp->CallAfter([&] { barrier = true; });
        EXPECT_TRUE(PumpUntil([&] { return barrier; }));
        PumpEvents();
        return m_Capture.Messages().size() - from;
    }

    PlainMainFormHost m_Host;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    MessageBoxCapture m_Capture;
    OrderQueue* m_Queue = nullptr;
};

TEST_P(CrowdedPageOrderQueuePriceTest, ARefusedPriceIsSaidOnLeavingAndOnceForAClickOnView)
{
    wxTextCtrl& price = m_Queue->GetPriceField();
    for (const std::string& keys : GetParam().keys)
    {
        SCOPED_TRACE(keys);
        // Typed and left with Tab: said by the leaving, View not yet clicked.
        std::size_t told = m_Capture.Messages().size();
        ASSERT_TRUE(typed_numbers::TypeAndLeave(price, keys));
        EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, keys); }))
            << "said on leaving the field";
        EXPECT_EQ(ToldSince(told), 1u) << "one leaving, one box";

        // View clicked on the refused text: one box, nothing viewed.
        told = m_Capture.Messages().size();
        CustomerInput::Click(m_Queue->GetViewButton());
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > told; }));
        EXPECT_EQ(ToldSince(told), 1u) << "one click, one box";
        EXPECT_TRUE(typed_numbers::ToldRefused(m_Capture, told, keys));
        EXPECT_EQ(m_Queue->GetTracking().GetKey(), "");

        // Typed again and left by the click on View itself: one box all told.
        const std::string again = keys + "0";
        EXPECT_EQ(CustomerInput::TypeKeys(price, again), again);
        told = m_Capture.Messages().size();
        CustomerInput::Click(m_Queue->GetViewButton());
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > told; }));
        EXPECT_EQ(ToldSince(told), 1u) << "the click that left the field, one box";
        EXPECT_TRUE(typed_numbers::ToldRefused(m_Capture, told, again));
        EXPECT_EQ(m_Queue->GetTracking().GetKey(), "");
    }
}

INSTANTIATE_TEST_SUITE_P(NumberFormats, CrowdedPageOrderQueuePriceTest,
                         ::testing::Values(RefusedPrices{"id", {"4690,5", "4.6.90"}},
                                           RefusedPrices{"en", {"4690.5", "4,6,90"}}),
                         [](const ::testing::TestParamInfo<RefusedPrices>& row)
                         { return std::string(row.param.format); });
} // namespace crowded_page_order_queue_price_test
