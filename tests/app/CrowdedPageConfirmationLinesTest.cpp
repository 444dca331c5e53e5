// The order confirmation over a crowded workspace page, asked the way each
// caller asks it with the longest summary that caller writes: every line of
// the laid-out label stands inside the dialog's visible client area and on
// the screen, and a summary taller than the screen scrolls to its last line.
#include <chrono>
#include <string>

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

#include "orders/core/AdvancedOrderTicket.h"
#include "orders/core/GtcOrderTicket.h"
#include "orders/core/TrailingOrderTicket.h"
#include "panels/account/core/TaxReport.h"
#include "tests/app/CrowdedWorkspacePage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/OrderConfirmationDlg2.h"
#include "workspace/IFMWorkspacePanel.h"

namespace crowded_page_confirmation_lines_test
{
using namespace std::chrono;

/// The message label inside a shown confirmation.
wxStaticText* LabelOf(wxWindow& dialog)
{
    for (wxWindow* child : dialog.GetChildren())
    {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            return label;
        if (wxStaticText* deeper = LabelOf(*child))
            return deeper;
    }
    return nullptr;
}

/// Whether the last written line of text `label` lays out shows its glyphs
/// (white on grey) on the screen: a summary ends in CR LF, with a blank line
/// or two before its end, so the written line is one of the last four.
bool LastLineDrawn(wxWindow& dialog, wxStaticText& label)
{
    const wxImage shot = CaptureWindow(&dialog);
    const wxRect text = LabelTextOnScreen(label);
    const wxPoint at = dialog.ScreenToClient(text.GetPosition());
    const int bottom = at.y + text.height;
    int lowest = -1;
    for (int y = std::max(at.y, 0); y < bottom && y < shot.GetHeight(); ++y)
        for (int x = std::max(at.x, 0); x < at.x + text.width && x < shot.GetWidth(); ++x)
            if (shot.GetRed(x, y) > 240 && shot.GetGreen(x, y) > 240 && shot.GetBlue(x, y) > 240)
                lowest = y;
    return lowest >= bottom - 4 * label.GetCharHeight();
}

/// Every line `label` lays out lies inside the visible client area of
/// `dialog`, and the dialog lies on the screen.
void ExpectEveryLineVisible(wxWindow& dialog, wxStaticText& label)
{
    const wxRect lines = LabelTextOnScreen(label);
    ASSERT_FALSE(lines.IsEmpty());
    EXPECT_TRUE(label.GetScreenRect().Contains(lines))
        << "text " << lines.width << "x" << lines.height << " label " << label.GetSize().x << "x"
        << label.GetSize().y;
    const wxRect client(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
    const wxRect area = label.GetParent()->GetScreenRect();
    EXPECT_TRUE(client.Contains(area))
        << "area " << area.y << "+" << area.height << " client " << client.y << "+" << client.height;
    EXPECT_TRUE(area.Contains(lines))
        << "lines " << lines.y << "+" << lines.height << " area " << area.y << "+" << area.height;
    const wxRect screen = wxDisplay(0u).GetGeometry();
    EXPECT_TRUE(screen.Contains(dialog.GetScreenRect()));
    EXPECT_TRUE(LastLineDrawn(dialog, label));
}

class CrowdedPageConfirmationLinesTest : public SimBrokerTest
{
protected:
    /// Runs `ask` (a caller's way of asking) and `check` on the shown dialog; the dialog is then cancelled.
    void Ask(const std::function<int()>& ask, const std::function<void(wxDialog&)>& check)
    {
        int asked = 0;
        m_Capture.OnDialog(
            [&](wxDialog& dialog)
            {
                ++asked;
                dialog.Show();
                PumpEvents(10);
                check(dialog);
                dialog.Hide();
                return static_cast<int>(wxID_CANCEL);
            });
        EXPECT_NE(ask(), wxID_OK);
        EXPECT_EQ(asked, 1);
    }

    PlainMainFormHost m_Host;
    MessageBoxCapture m_Capture;
    CrowdedWorkspacePage m_Crowd{m_Host, m_Sim};
};

AdvancedOrderEntry LongestOrder(int side)
{
    AdvancedOrderEntry entry;
    entry.side = side;
    entry.orderType = 1;
    entry.board = 1;
    entry.validity = 1;
    entry.account = "0011D0001";
    entry.stock = "BBCA-W";
    entry.price = 19'975;
    entry.volume = 99'999;
    entry.autoTicked = true;
    entry.fractions = 3;
    entry.feeBuy = 0.0015;
    entry.feeSell = 0.0025;
    return entry;
}

TEST_F(CrowdedPageConfirmationLinesTest, EachCallersLongestSummaryShowsEveryLine)
{
    const std::locale& numbers = CommaLocale();
    GtcOrderEntry gtc;
    gtc.order = LongestOrder(1);
    gtc.effective = sys_days(year(2026) / December / 24);
    gtc.due = sys_days(year(2027) / January / 22);
    TrailingOrderEntry trailing;
    trailing.side = 0;
    trailing.account = "0011D0001";
    trailing.stock = "BBCA-W";
    trailing.board = 1;
    trailing.volume = 99'999;
    trailing.percent = 12.5;
    trailing.execution = 5;
    trailing.autoTicked = true;
    trailing.fractions = 3;
    trailing.triggerPrice = 19'975;
    trailing.effective = sys_days(year(2026) / December / 24);
    trailing.due = sys_days(year(2027) / January / 22);
    wxWindow* parent = &m_Crowd.Page();
    const struct
    {
        const char* caller;
        std::function<int()> ask;
    } cases[] = {
        {"advanced order",
         [&]
         {
             return OrderConfirmationDlg::Ask(parent,
                                              AdvancedOrderTicket(LongestOrder(0)).Confirmation(numbers));
         }},
        {"GTC order",
         [&]
         {
             return OrderConfirmationDlg2::Ask(parent, GtcOrderTicket(gtc).Confirmation(numbers));
         }},
        {"trailing order",
         [&]
         {
             return OrderConfirmationDlg2::Ask(parent, TrailingOrderTicket(trailing).Confirmation(numbers));
         }},
        {"tax report",
         [&]
         {
             return OrderConfirmationDlg::AskRequest(
                 parent,
                 TaxReportConfirmation("0011D0001", "PT SARANA INVESTAMA NUSANTARA TBK", "Bukti Potong",
                                       "2026", "nama.panjang.sekali@contoh-perusahaan.co.id"));
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.caller);
        Ask(c.ask,
            [&](wxDialog& dialog)
            {
                wxStaticText* label = LabelOf(dialog);
                ASSERT_NE(label, nullptr);
                ExpectEveryLineVisible(dialog, *label);
                if (std::string(c.caller) == "GTC order")
                    SaveScreenshot(&dialog, "order-confirmation-gtc-automatic-order");
            });
    }
}

TEST_F(CrowdedPageConfirmationLinesTest, ASummaryTallerThanTheScreenScrollsToItsLastLine)
{
    wxString summary;
    for (int line = 1; line <= 80; ++line)
        summary += wxString::Format("LINE %02d\t\tBBCA 9,975\r\n", line);
    Ask([&] { return OrderConfirmationDlg2::Ask(&m_Crowd.Page(), summary); },
        [&](wxDialog& dialog)
        {
            const wxRect screen = wxDisplay(0u).GetGeometry();
            EXPECT_TRUE(screen.Contains(dialog.GetScreenRect())) << "the dialog stays on the screen";
            wxStaticText* label = LabelOf(dialog);
            ASSERT_NE(label, nullptr);
            auto* area = dynamic_cast<wxScrolledWindow*>(label->GetParent());
            ASSERT_NE(area, nullptr);
            ASSERT_LT(area->GetClientSize().y, LabelTextOnScreen(*label).height)
                << "the summary is taller than its area";
            // A click at the foot of the scroll bar takes the message to its end.
            const wxRect visible(area->ClientToScreen(wxPoint(0, 0)), area->GetClientSize());
            const wxRect outer = area->GetScreenRect();
            const auto lastLineShown = [&]
            {
                return LabelTextOnScreen(*label).GetBottom() <= visible.GetBottom();
            };
            EXPECT_FALSE(lastLineShown());
            ClickOnScreen(wxPoint(outer.GetRight() - 3, outer.GetBottom() - 4));
            EXPECT_TRUE(PumpUntil(lastLineShown, std::chrono::seconds(3)))
                << "the last line scrolled into view";
            EXPECT_TRUE(LastLineDrawn(dialog, *label));
        });
}
} // namespace crowded_page_confirmation_lines_test
