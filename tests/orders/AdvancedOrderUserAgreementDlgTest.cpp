// The market-order terms dialog: its consent box gates "Lanjutkan", the ways
// it ends, and a link that opens in the browser while the page stays.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>

#include "orders/AdvancedOrderUserAgreementDlg.h"
#include "orders/core/AdvancedOrderTerms.h"
#include "tests/orders/OrderLayoutTest.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/core/WebLink.h"

namespace advanced_order_user_agreement_dlg_test
{
using order_layout_test::Click;
using order_layout_test::Send;

constexpr char Guidelines[] = "https://idx.example/trading-guidelines.pdf";
constexpr char Manual[] = "https://docs.example/user-manual.pdf";

class AdvancedOrderUserAgreementDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dialog = new AdvancedOrderUserAgreementDlg(nullptr, wxID_ANY, wxEmptyString);
        m_Dialog->SetPage(AdvancedOrderTerms::Page(Guidelines, Manual));
        m_Dialog->Show();
        PumpEvents();
    }
    void TearDown() override { m_Dialog->Destroy(); }

    /// The user ticks (or clears) the consent box.
    void Tick(bool ticked)
    {
        m_Dialog->m_AgreeCheck->SetValue(ticked);
        wxCommandEvent toggled(wxEVT_CHECKBOX);
        toggled.SetInt(ticked ? 1 : 0);
        Send(m_Dialog->m_AgreeCheck, toggled);
    }

    MessageBoxCapture m_Capture;
    AdvancedOrderUserAgreementDlg* m_Dialog = nullptr;
};

TEST_F(AdvancedOrderUserAgreementDlgTest, LanjutkanWorksExactlyWhileTheBoxIsTicked)
{
    EXPECT_FALSE(m_Dialog->m_AgreeCheck->GetValue());
    EXPECT_EQ(m_Dialog->m_AgreeCheck->GetLabel(), "Nasabah setuju");
    EXPECT_FALSE(m_Dialog->m_ContinueButton->IsEnabled());
    EXPECT_GE(m_Dialog->m_Html->GetSize().y, 800);
    SaveScreenshot(m_Dialog, "order-agreement");
    // A click that reaches it anyway ends nothing while the box is clear.
    Click(m_Dialog->m_ContinueButton);
    EXPECT_TRUE(m_Dialog->IsShown());

    const std::vector<bool> ticks = {true, false, true};
    const std::vector<bool> enabled = {true, false, true};
    for (std::size_t step = 0; step < ticks.size(); ++step)
    {
        Tick(ticks[step]);
        EXPECT_EQ(m_Dialog->m_ContinueButton->IsEnabled(), enabled[step]) << step;
    }
    Click(m_Dialog->m_ContinueButton);
    EXPECT_FALSE(m_Dialog->IsShown());
    EXPECT_EQ(m_Dialog->GetReturnCode(), 5100);
}

TEST_F(AdvancedOrderUserAgreementDlgTest, BatalkanEscAndTheCloseBoxEndWithCancelWhateverTheBoxSays)
{
    const auto batalkan = [this]
    {
        Click(m_Dialog->m_CancelButton);
    };
    const auto escape = [this]
    {
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(m_Dialog->m_AgreeCheck);
        m_Dialog->GetEventHandler()->ProcessEvent(key);
    };
    const auto closeBox = [this]
    {
        m_Dialog->Close();
    };
    for (const auto& end :
         {std::function<void()>(batalkan), std::function<void()>(escape), std::function<void()>(closeBox)})
        for (const bool ticked : {false, true})
        {
            m_Dialog->Show();
            m_Dialog->SetReturnCode(0);
            Tick(ticked);
            end();
            EXPECT_FALSE(m_Dialog->IsShown());
            EXPECT_EQ(m_Dialog->GetReturnCode(), 5101);
        }
}

TEST_F(AdvancedOrderUserAgreementDlgTest, ALinkOpensInTheBrowserAndThePageStays)
{
    std::vector<std::string> opened;
    WebLink::ScopedLauncher browser(
        [&](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    const wxString before = m_Dialog->m_Html->ToText();
    ASSERT_NE(before.Find("MARKET ORDER"), wxNOT_FOUND);
    for (const char* target : {Guidelines, Manual})
        m_Dialog->m_Html->OnLinkClicked(wxHtmlLinkInfo(target));
    EXPECT_EQ(opened, (std::vector<std::string>{Guidelines, Manual}));
    EXPECT_TRUE(m_Dialog->IsShown());
    EXPECT_TRUE(m_Dialog->m_Html->GetOpenedPage().empty());
    EXPECT_EQ(m_Dialog->m_Html->ToText(), before);
}
} // namespace advanced_order_user_agreement_dlg_test
