// The conditional-order layout built bare: what a new dialog shows and hides,
// the comparisons it offers, the notes' texts, that OK and Cancel end nothing
// by themselves, and the smallest size it takes.
#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/CondOrderDialog3UI.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/support/GuiTestHelpers.h"

namespace cond_order_dialog3_ui_test
{
// Builds the layout class alone, without the window class that adds the order logic, so what these
// tests see comes from the layout itself. The services it is given come from the base fixture.
class CondOrderDialog3UITest : public order_layout_test::OrderLayoutTest
{
protected:
    void SetUp() override
    {
        m_Dialog = new CondOrderDialog3UI(nullptr, Concerns());
        m_Dialog->Show();
        PumpEvents();
    }
    void TearDown() override { m_Dialog->Destroy(); }

    CondOrderDialog3UI* m_Dialog = nullptr;
};

TEST_F(CondOrderDialog3UITest, ANewDialogShowsThePricePageOfAnInactiveBuyOrder)
{
    const CondOrderDialog3UI& d = *m_Dialog;
    ASSERT_EQ(d.m_ConditionBook->GetPageCount(), 2u);
    EXPECT_EQ(d.m_ConditionBook->GetSelection(), 0);
    EXPECT_EQ(d.m_ConditionBook->GetPageText(0), "Price and Vol");
    EXPECT_EQ(d.m_ConditionBook->GetPageText(1), "Date and Time");
    EXPECT_EQ(d.m_SideChoice->GetStringSelection(), "Buy");
    EXPECT_EQ(d.m_PriceText->GetValue(), "0");
    EXPECT_EQ(d.m_VolumeSpin->GetValue(), 0);
    EXPECT_EQ(d.m_VolumeSpin->GetMax(), 2000000000);
    // Radio buttons and volume fields alternate in their ids: preset 0 has 1004 and 1005, preset 2
    // has 1008 and 1009. The window class's test relies on this spacing to address a preset.
    for (int preset = 0; preset < CondOrderDialog3UI::PresetCount; ++preset)
    {
        EXPECT_EQ(d.m_PresetSpin[preset]->GetValue(), 0);
        EXPECT_EQ(d.m_PresetSpin[preset]->GetId(), 1005 + 2 * preset);
        EXPECT_EQ(d.m_PresetRadio[preset]->GetId(), 1004 + 2 * preset);
    }
    EXPECT_FALSE(d.m_ActivateCheck->GetValue());
    EXPECT_FALSE(d.m_VolumeCheck->GetValue());
    // The controls are of different classes, so each is cast to the common base for the list to
    // have one element type.
    for (const wxWindow* hidden :
         {static_cast<const wxWindow*>(d.m_TypeCaption), static_cast<const wxWindow*>(d.m_TypeChoice),
          static_cast<const wxWindow*>(d.m_SpareLabel), static_cast<const wxWindow*>(d.m_ExpiryPicker)})
        EXPECT_FALSE(hidden->IsShown()) << hidden->GetLabel();
    // IsShownOnScreen() also asks about the parents, so this proves that the price page itself is
    // the visible one.
    EXPECT_TRUE(d.m_PriceNote->IsShownOnScreen());
    // The window class hides the time page's expiry row through its sizer.
    EXPECT_NE(d.m_ExpirySizer->GetItem(d.m_ExpAfterPicker), nullptr);
    // No stock has been set, so the quote box has no topic.
    EXPECT_TRUE(d.m_QuoteBox->GetKey().empty());
    EXPECT_GE(d.m_OrderBook->GetSize().x, 300);
    EXPECT_GE(d.m_OrderBook->GetSize().y, 300);
    // The bare layout must leave both timers stopped.
    EXPECT_FALSE(d.m_PinTimer.IsRunning());
    EXPECT_FALSE(d.m_LimitTimer.IsRunning());
    SaveScreenshot(m_Dialog, "conditional-order-layout");
}

// The equal comparison is not among the choices. Here the first one is selected, whereas the
// window class clears the selection for a new order.
TEST_F(CondOrderDialog3UITest, ThePricePageOffersTwoComparisonsForPriceAndForVolume)
{
    for (const wxChoice* comparison : {m_Dialog->m_PriceOpChoice, m_Dialog->m_VolumeOpChoice})
    {
        // Asserted first, because the GetString() calls below need both items to exist.
        ASSERT_EQ(comparison->GetCount(), 2u);
        EXPECT_EQ(comparison->GetString(0), "Higher Than Or Equal To");
        EXPECT_EQ(comparison->GetString(1), "Lower Than Or Equal To");
        EXPECT_EQ(comparison->GetSelection(), 0);
    }
    EXPECT_EQ(m_Dialog->m_PriceRefChoice->GetCount(), 3u);
    EXPECT_EQ(m_Dialog->m_VolumeRefChoice->GetCount(), 2u);
}

// The two notes differ on purpose in how they write the hour, 17.00 on the price page and 17:00 on
// the time page, and in the trailing line break. A shared text would fail here.
TEST_F(CondOrderDialog3UITest, TheNotesWriteTheHoursTheirOwnWayAndTheDisclaimersNameTheBroker)
{
    const wxString price = m_Dialog->m_PriceNote->GetLabel();
    const wxString time = m_Dialog->m_TimeNote->GetLabel();
    EXPECT_NE(price.Find("jam 17.00 WIB."), wxNOT_FOUND);
    EXPECT_NE(time.Find("jam 17:00 WIB."), wxNOT_FOUND);
    EXPECT_TRUE(price.EndsWith("tersedia.\n"));
    EXPECT_TRUE(m_Dialog->m_BuySellNote->GetLabel().EndsWith("tersedia."));
    EXPECT_TRUE(m_Dialog->m_DisclaimerId->GetLabel().StartsWith("Disclaimer:\nZoziv Ezovuroda tidak"));
    EXPECT_TRUE(m_Dialog->m_DisclaimerEn->GetLabel().StartsWith("Disclaimer:\nZoziv Ezovuroda does not"));
    EXPECT_NE(m_Dialog->m_DisclaimerId->GetLabel().Find("dengan \nCustomer Care"), wxNOT_FOUND);
}

// A wxDialog closes by itself on a button with a standard id such as wxID_OK. These buttons carry
// ids of their own, so the window class can run its checks before it ends the dialog.
TEST_F(CondOrderDialog3UITest, OkAndCancelEndNothingWhileEscStillDoes)
{
    for (wxButton* button : {m_Dialog->m_OkButton, m_Dialog->m_CancelButton, m_Dialog->m_SetDefaultButton})
    {
        EXPECT_NE(button->GetId(), wxID_OK);
        EXPECT_NE(button->GetId(), wxID_CANCEL);
        // Click() returning false means that the event was skipped, which lets a handler in a
        // derived class receive it too.
        EXPECT_FALSE(order_layout_test::Click(button)) << "the layout's handler lets the click pass";
        EXPECT_TRUE(m_Dialog->IsShown()) << button->GetLabel();
    }
    // Escape goes to the dialog as a char hook event, and it must still end with wxID_CANCEL
    // although no button tested above has that id.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(m_Dialog->m_PriceText);
    m_Dialog->GetEventHandler()->ProcessEvent(escape);
    EXPECT_FALSE(m_Dialog->IsShown());
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_CANCEL);
}

TEST_F(CondOrderDialog3UITest, TheDialogCannotShrinkBelowItsSmallestSize)
{
    EXPECT_TRUE(m_Dialog->HasFlag(wxRESIZE_BORDER));
    // Asks for far less than the minimum; the size must stay at 700 by 300 or more.
    m_Dialog->SetSize(200, 100);
    EXPECT_GE(m_Dialog->GetSize().x, 700);
    EXPECT_GE(m_Dialog->GetSize().y, 300);
}
} // namespace cond_order_dialog3_ui_test
