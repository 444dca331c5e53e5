// The amend dialog on a real display: what an order of each side and
// validity shows, the question before Amend, the refusals that keep the
// dialog open with what was typed, and the digits it ends with.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "orders/AmendDlg.h"
#include "panels/market/OrderBook.h"
#include "panels/market/SelectedQuote.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/orders/PastedNumber.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/WindowManager.h"

namespace amend_dlg_test
{
const wxColour Buy(128, 0, 0);
const wxColour Other(0, 128, 0);

class AmendDlgTest : public order_layout_test::OrderLayoutTest
{
protected:
    void SetUp() override
    {
        OrderLayoutConcerns concerns = Concerns();
        concerns.numbers = CommaLocale();
        m_Dialog = new AmendDlg(nullptr, concerns, "Dark", 0);
        m_Dialog->Show();
        PumpEvents();
    }
    void TearDown() override
    {
        // Gone before the engine: its quote box and ladder hold the engine's topics.
        m_Dialog->Destroy();
        PumpEvents();
    }

    std::vector<wxStaticText*> Values() const
    {
        const AmendDlg& d = *m_Dialog;
        return {d.m_IdxLabel,    d.m_CommandLabel, d.m_StockLabel, d.m_PriceLabel,
                d.m_VolumeLabel, d.m_BoardLabel,   d.m_ExpiryLabel};
    }

    /// Types the new values and presses Amend.
    void Amend(const wxString& price, const wxString& volume)
    {
        m_Dialog->m_NewPriceText->ChangeValue(price);
        m_Dialog->m_NewVolumeText->ChangeValue(volume);
        order_layout_test::Click(m_Dialog->m_AmendButton);
    }

    /// The message boxes shown from the `from`th on, as "text | caption".
    std::vector<std::string> Texts(std::size_t from = 0) const
    {
        std::vector<std::string> texts;
        for (std::size_t at = from; at < m_Capture.Messages().size(); ++at)
            texts.push_back(m_Capture.Messages()[at].text + " | " + m_Capture.Messages()[at].caption);
        return texts;
    }

    AmendDlg* m_Dialog = nullptr;
};

TEST_F(AmendDlgTest, AnOrderShowsItsValuesItsSideColourAndTheRegularMarket)
{
    struct Case
    {
        const char* command;
        const char* board;
        const char* expiry;
        const char* price;
        wxColour background;
        bool priceEnabled;
    };
    const Case cases[] = {
        {"1", "RG", "Day", "1000", Other, true},
        {"0", "TN", "Session", "1000", Buy, true},
        {"2", "RG", "FAK", "0", Buy, false},
        {"3", "RG", "FOK", "0", Other, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        m_Dialog->SetOrder("1203", c.command, "BBRI", c.price, "10", c.board, c.expiry);
        const std::vector<std::string> shown{"1203", c.command, "BBRI", c.price, "10", c.board, c.expiry};
        for (std::size_t at = 0; at < shown.size(); ++at)
        {
            EXPECT_EQ(Values()[at]->GetLabel(), shown[at]);
            EXPECT_EQ(Values()[at]->GetBackgroundColour(), c.background);
        }
        EXPECT_EQ(m_Dialog->GetBackgroundColour(), c.background);
        EXPECT_EQ(m_Dialog->m_PriceLabel->IsEnabled(), c.priceEnabled);
        EXPECT_EQ(m_Dialog->m_NewPriceText->GetValue(), c.price);
        EXPECT_EQ(m_Dialog->m_NewVolumeText->GetValue(), "10");
        EXPECT_EQ(m_Dialog->m_QuoteBox->GetKey(), "SQ.BBRI.RG");
        EXPECT_EQ(m_Dialog->m_OrderBook->GetKey(), "OB.BBRI.RG");
    }
    EXPECT_EQ(m_Dialog->GetTitle(), "Amend Order");
    EXPECT_NE(m_Dialog->GetId(), 0) << "the id given is not the dialog's";
}

TEST_F(AmendDlgTest, AmendAsksThenRefusesOrEndsWithThePlainNewValues)
{
    m_Dialog->SetOrder("1203", "0", "BBRI", "1000", "10", "RG", "Day");
    m_Dialog->SetReturnCode(0);

    m_Capture.QueueAnswer(wxCANCEL);
    Amend("1005", "20");
    EXPECT_EQ(Texts(), std::vector<std::string>{"Are you sure? | Execute Amend"});
    EXPECT_EQ(m_Dialog->GetReturnCode(), 0) << "cancelled: the dialog stays";
    EXPECT_EQ(m_Dialog->m_NewPriceText->GetValue(), "1005");
    EXPECT_TRUE(m_Dialog->m_NewPrice.empty());

    struct Refusal
    {
        const char* price;
        const char* volume;
        const char* message;
    };
    const Refusal refusals[] = {
        {"1000", "10", "New Volume cannot be greater or equal to Old Volume with the same price"},
        {"1000", "", "Please Fill the Price and Volume"},
    };
    for (const Refusal& r : refusals)
    {
        const std::size_t shown = m_Capture.Messages().size();
        Amend(r.price, r.volume);
        EXPECT_EQ(Texts(shown), (std::vector<std::string>{"Are you sure? | Execute Amend",
                                                          std::string(r.message) + " | Error!!"}))
            << r.price;
        EXPECT_EQ(m_Capture.Messages().back().style & wxICON_ERROR, wxICON_ERROR);
        EXPECT_EQ(m_Dialog->GetReturnCode(), 0);
        EXPECT_EQ(m_Dialog->m_NewVolumeText->GetValue(), r.volume) << "what was typed stays";
    }

    // A text that does not read is said before anything is asked.
    const std::size_t shown = m_Capture.Messages().size();
    Amend("-", "10");
    EXPECT_EQ(Texts(shown), std::vector<std::string>{"New Price: \"-\" is not a number this field can read. "
                                                     "Type a whole number like: 1,500,000 | Warning!!!"});
    EXPECT_EQ(m_Dialog->GetReturnCode(), 0);

    Amend("1,005", "9");
    EXPECT_EQ(m_Dialog->GetReturnCode(), AmendDlg::Amended);
    EXPECT_EQ(m_Dialog->m_NewPrice, "1005");
    EXPECT_EQ(m_Dialog->m_NewVolume, "9");
    EXPECT_EQ(m_Dialog->m_OldPrice, "1000");
    EXPECT_EQ(m_Dialog->m_OldVolume, "10");
}

TEST_F(AmendDlgTest, CancelAndEscEndWith16AndShowingWritesNothingIntoTheFields)
{
    m_Dialog->SetOrder("1203", "1", "TLKM", "3500", "4", "RG", "Day");
    m_Dialog->Hide();
    m_Dialog->m_NewPriceText->ChangeValue("3,510");
    m_Dialog->Show();
    PumpEvents();
    EXPECT_EQ(m_Dialog->m_NewPriceText->GetValue(), "3,510");
    SaveScreenshot(m_Dialog, "amend-order");

    order_layout_test::Click(m_Dialog->m_CancelButton);
    EXPECT_EQ(m_Dialog->GetReturnCode(), AmendDlg::Cancelled);
    m_Dialog->SetReturnCode(0);
    m_Dialog->Show();
    m_Dialog->Dismiss();
    EXPECT_EQ(m_Dialog->GetReturnCode(), AmendDlg::Cancelled);
    EXPECT_TRUE(m_Capture.Messages().empty());
}
TEST_F(AmendDlgTest, AFieldTheCustomerLeavesKeepsWhatWasTyped)
{
    // The keyboard focus comes and goes as a window manager gives it.
    const WindowManager desktop;
    m_Dialog->SetOrder("1203", "1", "TLKM", "3500", "4", "RG", "Day");
    ASSERT_TRUE(PumpUntil([&] { return desktop.ActivateTitled(getpid(), "Amend Order"); }));
    EXPECT_EQ(pasted_number::PasteAndLeave(desktop, *m_Dialog->m_NewPriceText, "3,510"), "3,510");

    order_layout_test::Click(m_Dialog->m_AmendButton);
    EXPECT_EQ(m_Dialog->GetReturnCode(), AmendDlg::Amended);
    EXPECT_EQ(m_Dialog->m_NewPrice, "3510");
    EXPECT_EQ(m_Dialog->m_NewVolume, "4");
}
} // namespace amend_dlg_test
