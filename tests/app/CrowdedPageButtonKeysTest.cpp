// A program button among the windows of a crowded workspace page, pressed
// with real keys: the Return that closes a message box over the page comes
// up on the button that gets the focus back, and that is no click of it;
// so the E-IPO panel's refusal of a syariah account, asked by a click on
// "Refresh", ends on Return and is not asked again.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "products/bonds/TIKOObligasi.h"
#include "products/eipo/EIPO.h"
#include "tables/DataTable.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/ModalPrompt.h"
#include "ui/UltimateGrid.h"
#include "workspace/IFMWorkspacePanel.h"

namespace crowded_page_button_keys_test
{
class CrowdedPageButtonKeysTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        TIKOObligasi* bonds = m_Crowd.Open<TIKOObligasi>(PanelKind::Obligasi);
        ASSERT_NE(bonds, nullptr);
        for (CustomButton* button : PanelsOf<CustomButton>(*bonds))
            if (button->GetLabel() == "Refresh")
                m_Button = button;
        ASSERT_NE(m_Button, nullptr);
        m_Button->Bind(wxEVT_BUTTON,
                       [this](wxCommandEvent& event)
                       {
                           ++m_Clicks;
                           event.Skip();
                       });
        m_Button->SetFocus();
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Button); }));
    }

    PlainMainFormHost m_Host;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    CustomButton* m_Button = nullptr;
    int m_Clicks = 0;
    // The Return is held from the box's press until the focus is back on the
    // button, however long that takes: one press, no repeats.
    CustomerInput::NoKeyRepeat m_OnePress;
    wxUIActionSimulator m_Keys;
};

TEST_F(CrowdedPageButtonKeysTest, AReturnPressedInAMessageBoxAndReleasedOnTheButtonIsNoClick)
{
    wxDialog box(&m_Crowd.Frame(), wxID_ANY, "Information");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* ok = new wxButton(&box, wxID_OK, "OK");
    sizer->Add(ok, 0, wxALL, 20);
    box.SetSizerAndFit(sizer);
    ok->SetDefault();
    box.CallAfter(
        [&]
        {
            ok->SetFocus();
            PumpUntil([&] { return IsFocusInWindow(ok); });
            m_Keys.KeyDown(WXK_RETURN);
        });
    EXPECT_EQ(box.ShowModal(), wxID_OK) << "the press ends the box";
    ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Button); })) << "the focus is back on the button";
    m_Keys.KeyUp(WXK_RETURN);
    PumpEvents(10);
    EXPECT_EQ(m_Clicks, 0);

    // Pressed and released on the button, each click key clicks it once.
    for (const int key : {WXK_RETURN, WXK_SPACE, WXK_NUMPAD_ENTER})
    {
        m_Keys.Char(key);
        PumpEvents();
    }
    EXPECT_TRUE(PumpUntil([&] { return m_Clicks == 3; })) << m_Clicks;
}

constexpr const char* kSyariah = "0011S0002";
constexpr const char* kRefusal = "This Account is not authorized to order IPO";

/// The E-IPO panel on the crowded page, showing a syariah account of demo01
/// that has its PIN: the offerings, no orders.
class CrowdedPageEIPORefusalTest : public SimBrokerTest
{
protected:
    void SetUp() override
    {
        TIKOProClass& engine = m_Host.m_Engine;
        ASSERT_TRUE(LogInWithAccountsOnSim(engine, m_Sim, "demo01", "Tickora#01"));
        engine.GetAccounts().SetPinValid(kSyariah, 1);
        {
            // Taking the account on refuses its order list once already.
            MessageBoxCapture opening;
            m_Panel = m_Crowd.Open<EIPO>(PanelKind::EIPO, kSyariah);
            ASSERT_NE(m_Panel, nullptr);
            ASSERT_TRUE(PumpUntil([&] { return OfferingsShown() && opening.Messages().size() == 1; }));
            EXPECT_EQ(opening.Messages()[0].text, kRefusal);
        }
        m_Panel->m_RefreshButton->Bind(wxEVT_KEY_UP,
                                       [this](wxKeyEvent& event)
                                       {
                                           if (event.GetKeyCode() == WXK_RETURN)
                                               ++m_ReturnsUp;
                                           event.Skip();
                                       });
    }

    bool OfferingsShown()
    {
        DataTable::ScopedLock lock(m_Panel->GetIpoTable());
        return m_Panel->GetIpoTable().GetRowCount() == 4 &&
               m_Panel->m_EIPOListGrid->GetGrid()->GetNumberRows() == 4;
    }

    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
    EIPO* m_Panel = nullptr;
    int m_ReturnsUp = 0;
    // The Return is held from the box's press across the offerings' reload
    // until the focus is back on Refresh: one press, no repeats.
    CustomerInput::NoKeyRepeat m_OnePress;
    wxUIActionSimulator m_Keys;
};

TEST_F(CrowdedPageEIPORefusalTest, TheRefusalEndsOnReturnAndItsReleaseAsksNothingMore)
{
    const std::size_t lists = m_Sim.Received("ipolist").size();
    // Inside the box's own loop, once the customer sees it: the pointer onto
    // it (the keyboard follows the pointer without a window manager), Return down.
    std::vector<std::string> seen;
    wxTimer answer;
    answer.Bind(wxEVT_TIMER,
                [&](wxTimerEvent&)
                {
                    const std::vector<ShownMessageBox> shown = ShownMessageBoxes();
                    if (shown.empty() || !seen.empty())
                        return;
                    seen.push_back(shown.front().text);
                    m_Keys.MouseMove(shown.front().screen.GetPosition() + shown.front().screen.GetSize() / 2);
                    PumpEvents(3);
                    m_Keys.KeyDown(WXK_RETURN);
                });
    answer.Start(20);
    ClickOnScreen(m_Panel->m_RefreshButton->GetScreenRect().GetPosition() +
                  m_Panel->m_RefreshButton->GetSize() / 2);
    ASSERT_TRUE(PumpUntil([&] { return !seen.empty() && ShownMessageBoxes().empty(); }));
    answer.Stop();
    EXPECT_EQ(seen, std::vector<std::string>{kRefusal});
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Received("ipolist").size() == lists + 1 && OfferingsShown(); }))
        << "the click reloaded the offerings";

    // A box that comes again is counted and closed, so that the test goes on.
    int askedAgain = 0;
    wxTimer watch;
    watch.Bind(wxEVT_TIMER,
               [&](wxTimerEvent&)
               {
                   if (ModalPrompt::EndInnermostMessage())
                       ++askedAgain;
               });
    watch.Start(20);
    ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Panel->m_RefreshButton); }))
        << "the focus is back on Refresh";
    m_Keys.MouseMove(m_Panel->m_RefreshButton->GetScreenRect().GetPosition() + wxPoint(3, 3));
    PumpEvents(3);
    m_Keys.KeyUp(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([&] { return m_ReturnsUp == 1; })) << "the release came up on Refresh";
    PumpEvents(10);
    watch.Stop();
    EXPECT_EQ(askedAgain, 0);
    EXPECT_EQ(m_Sim.Received("ipolist").size(), lists + 1);
    EXPECT_TRUE(m_Sim.Received("orderlist").empty()) << "a syariah account's orders are never asked";
    EXPECT_TRUE(m_Sim.Received("addorder").empty());
}
} // namespace crowded_page_button_keys_test
