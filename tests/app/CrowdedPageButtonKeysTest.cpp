// A program button among the windows of a crowded workspace page, pressed
// with real keys: the Return that closes a message box over the page comes
// up on the button that gets the focus back, and that is no click of it.
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include "products/bonds/TIKOObligasi.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/SimProcess.h"
#include "ui/CustomButton.h"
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
} // namespace crowded_page_button_keys_test
