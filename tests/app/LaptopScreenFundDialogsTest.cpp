// The fund dialogs on the commonest laptop's screen, 1366 x 768, opened the
// customer's way from the fund panel "Reksadana" on the main window's page,
// under a window manager.
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/ReTIKOBuyDlg.h"
#include "products/funds/ReTIKOSellDlg.h"
#include "tables/DataTable.h"
#include "tests/app/FundGridCells.h"
#include "tests/app/MainFormAccountWindows.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/DialogOnScreen.h"
#include "tests/support/WindowManager.h"
#include "ui/CustomGrid.h"
#include "ui/UltimateGrid.h"

namespace laptop_screen_fund_dialogs_test
{
constexpr const char* Regular = "0011D0001";
constexpr const char* Pin = "246810";
constexpr const char* Fund = "Tickora Saham Nusantara";

class LaptopFundDialogsTest : public DesktopFirst, public MainFormAccountWindows
{
protected:
    LaptopFundDialogsTest()
        : MainFormAccountWindows("demo01", "Tickora#01", {Regular}, Pin, AccountList::Listed,
                                 Opens::Maximised)
    {
    }

    ReTIKO& OpenFunds()
    {
        m_Capture.OnDialog(
            [this](wxDialog& dialog) -> int
            {
                if (auto* buy = dynamic_cast<ReTIKOBuyDlg*>(&dialog))
                    return m_OnBuy ? m_OnBuy(*buy) : wxID_CANCEL;
                if (auto* sell = dynamic_cast<ReTIKOSellDlg*>(&dialog))
                    return m_OnSell ? m_OnSell(*sell) : wxID_CANCEL;
                ADD_FAILURE() << "unexpected dialog " << dialog.GetTitle();
                return wxID_CANCEL;
            });
        Page().AddReksadana(Regular);
        ReTIKO& panel = Newest<ReTIKO>();
        EXPECT_TRUE(PumpUntil([&] { return Holdings(panel).GetNumberRows() > 0; }));
        return panel;
    }

    static CustomGrid& Holdings(ReTIKO& panel) { return *panel.m_ReTIKOPortfolioGrid->GetGrid(); }
    static CustomGrid& Products(ReTIKO& panel) { return *panel.m_ReTIKOListGrid->GetGrid(); }

    /// Whether the window manager has framed `dialog` where the dialog says it is.
    bool Framed(const wxTopLevelWindow& dialog) const
    {
        const auto frame = m_Desktop.FrameOf(getpid(), dialog.GetTitle().utf8_string());
        return frame && wxRect(frame->x, frame->y, frame->width, frame->height) == dialog.GetScreenRect();
    }

    static void ClickFundCell(CustomGrid& grid, const std::string& label, const std::string& fund = Fund)
    {
        fund_grid_cells::ClickFundCell(grid, fund, label);
    }

    std::function<int(ReTIKOBuyDlg&)> m_OnBuy;
    std::function<int(ReTIKOSellDlg&)> m_OnSell;
};

/// The shown controls of `dialog` that lie, in the part its parents show of
/// them, past the edge of `screen`.
std::vector<wxWindow*> OffTheScreen(const wxWindow& dialog, const wxRect& screen)
{
    std::vector<wxWindow*> off;
    for (wxWindow* child : Descendants(dialog))
    {
        if (!child->IsShownOnScreen())
            continue;
        const wxRect seen = child->GetScreenRect().Intersect(dialog_on_screen::VisibleArea(*child));
        if (!seen.IsEmpty() && !screen.Contains(seen))
            off.push_back(child);
    }
    return off;
}

/// The shown controls of `dialog` that the part of the screen their parents
/// show cuts at its left or right edge: a control the customer would have
/// to scroll sideways to see whole.
std::vector<wxWindow*> CutAcross(const wxWindow& dialog)
{
    std::vector<wxWindow*> cut;
    for (wxWindow* child : Descendants(dialog))
    {
        if (!child->IsShownOnScreen())
            continue;
        const wxRect rect = child->GetScreenRect();
        const wxRect seen = dialog_on_screen::VisibleArea(*child);
        if (rect.x < seen.x || rect.GetRight() > seen.GetRight())
            cut.push_back(child);
    }
    return cut;
}

/// The middle of `window` on the screen.
wxPoint Middle(const wxWindow& window)
{
    const wxRect rect = window.GetScreenRect();
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// The first dialog of the session meets a window manager slow to frame it:
// fitted before its frame is known, it is fitted again once it is, and each
// of three openings lies whole on the screen with "Beli" in view.
TEST_F(LaptopFundDialogsTest, PembelianFramedLateLiesWhollyOnTheScreen)
{
    ReTIKO& panel = OpenFunds();
    int opened = 0;
    m_OnBuy = [&](ReTIKOBuyDlg& dialog)
    {
        SCOPED_TRACE(opened);
        ++opened;
        const wxRect screen = wxDisplay(&dialog).GetGeometry();
        EXPECT_EQ(screen.GetSize(), wxSize(1366, 768)) << "the test's X server has the laptop's screen";
        m_Desktop.Pause();
        dialog.Show();
        PumpEvents();
        m_Desktop.Resume();
        // Framed, and where the window manager has its frame.
        EXPECT_TRUE(PumpUntil([&] { return Framed(dialog) && OffTheScreen(dialog, screen).empty(); }));
        // Nothing queued moves it off again.
        PumpEvents();
        EXPECT_TRUE(screen.Contains(dialog.GetScreenRect()))
            << dialog.GetScreenRect().y << "+" << dialog.GetScreenRect().height;
        for (const wxWindow* off : OffTheScreen(dialog, screen))
            ADD_FAILURE() << off->GetName() << " ends at " << off->GetScreenRect().GetBottom();
        EXPECT_TRUE(dialog_on_screen::CutParts(dialog).empty());
        EXPECT_TRUE(dialog_on_screen::InView(*dialog.m_buyButton));
        return static_cast<int>(wxID_CANCEL);
    };
    for (int opening = 1; opening <= 3; ++opening)
    {
        ClickFundCell(Products(panel), "Beli");
        ASSERT_TRUE(PumpUntil([&] { return opened == opening; }));
    }
}

// An amount under the fund's minimum is raised, and the note that says so
// takes a line kept for it: the field stays under the pointer, so the
// customer's next click and typing land in it, in the English and the
// Indonesian number format. A text that does not read then clears the note.
TEST_F(LaptopFundDialogsTest, TheMinimumsNoteMovesNothingUnderThePointer)
{
    struct Case
    {
        const char* format;
        const std::locale* numbers;
        const char* low;
        const char* raised;
        const char* next;
        const char* refused;
    };
    const Case cases[] = {
        {"English", &CommaLocale(), "50,000", "Rp. 100,000", "250,000", "5,,000"},
        {"Indonesian", &DotLocale(), "50.000", "Rp. 100.000", "250.000", "5..000"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        m_Host.m_Engine.GetDisplay().SetNumberLocale(*c.numbers);
        ReTIKO& panel = OpenFunds();
        bool done = false;
        m_OnBuy = [&](ReTIKOBuyDlg& dialog)
        {
            dialog.Show();
            const wxRect screen = wxDisplay(&dialog).GetGeometry();
            EXPECT_TRUE(
                PumpUntil([&] { return dialog.IsShownOnScreen() && OffTheScreen(dialog, screen).empty(); }));
            PumpEvents();
            wxTextCtrl& field = *dialog.m_amountText;
            EXPECT_FALSE(dialog.m_amountNote->IsShown());
            EXPECT_EQ(CustomerInput::TypeKeys(field, c.low), c.low);
            const wxPoint where = Middle(field);
            CustomerInput::Press(WXK_TAB);
            EXPECT_TRUE(PumpUntil([&] { return dialog.m_amountNote->IsShownOnScreen(); }));
            EXPECT_EQ(field.GetValue().utf8_string(), c.raised);
            PumpEvents();
            EXPECT_TRUE(OffTheScreen(dialog, screen).empty());
            if (c.numbers == &DotLocale())
            {
                dialog.Refresh();
                dialog.Update();
                SaveScreenshot(&dialog, "fund-buy-1366x768");
            }

            // The customer clicks where the field was and types over it.
            ClickOnScreen(where);
            EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == &field; }))
                << "the click lands in the field";
            EXPECT_EQ(Middle(field), where) << "nothing moved under the pointer";
            CustomerInput::Press('A', wxMOD_CONTROL);
            for (const char key : std::string(c.next))
                CustomerInput::Press(key);
            EXPECT_EQ(field.GetValue().utf8_string(), c.next) << "the typing lands in the field";

            // A text that does not read leaves no note of the earlier amount under it.
            EXPECT_EQ(CustomerInput::TypeKeys(field, c.refused), c.refused);
            CustomerInput::Press(WXK_TAB);
            EXPECT_TRUE(PumpUntil([&] { return !dialog.m_amountNote->IsShown(); }))
                << dialog.m_amountNote->GetLabel();
            EXPECT_EQ(field.GetValue().utf8_string(), c.refused) << "kept as typed";
            EXPECT_EQ(Middle(field), where);
            done = true;
            return static_cast<int>(wxID_CANCEL);
        };
        ClickFundCell(Products(panel), "Beli");
        EXPECT_TRUE(PumpUntil([&] { return done; }));
    }
}

// The redemption on the laptop, framed late: too low for the screen, it
// keeps its natural width and scrolls up and down only, so NAV, the units
// held, the total, every share button and the account choice show whole,
// also once "100%" has put the whole holding in. A fund whose name, in the
// dialog's large type, is wider than the rest of the form widens the form:
// the toolkit measures that type only once the dialog is on the screen.
TEST_F(LaptopFundDialogsTest, PenjualanTooLowScrollsUpAndDownOnly)
{
    m_Host.m_Engine.GetDisplay().SetNumberLocale(DotLocale());
    ReTIKO& panel = OpenFunds();
    struct Case
    {
        const char* fund;
        const char* screenshot;
    };
    const Case cases[] = {
        {Fund, "fund-sell-1366x768"},
        {"Nusantara Pendapatan Tetap Prima", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fund);
        bool done = false;
        m_OnSell = [&](ReTIKOSellDlg& dialog)
        {
            const wxRect screen = wxDisplay(&dialog).GetGeometry();
            EXPECT_EQ(screen.GetSize(), wxSize(1366, 768));
            m_Desktop.Pause();
            dialog.Show();
            PumpEvents();
            m_Desktop.Resume();
            const auto settled = [&]
            {
                const wxScrolledWindow* content = dialog.GetScrolledContent();
                return Framed(dialog) && OffTheScreen(dialog, screen).empty() && CutAcross(dialog).empty() &&
                       content != nullptr && content->GetVirtualSize().x <= content->GetClientSize().x;
            };
            EXPECT_TRUE(PumpUntil(settled));
            const auto wholeAcross = [&](const char* when)
            {
                SCOPED_TRACE(when);
                EXPECT_TRUE(PumpUntil(settled));
                PumpEvents();
                EXPECT_TRUE(screen.Contains(dialog.GetScreenRect()));
                EXPECT_TRUE(OffTheScreen(dialog, screen).empty());
                wxScrolledWindow* content = dialog.GetScrolledContent();
                ASSERT_NE(content, nullptr) << "too low for the screen, it scrolls";
                EXPECT_LE(content->GetVirtualSize().x, content->GetClientSize().x) << "no sideways scroll";
                for (const wxWindow* cut : CutAcross(dialog))
                    ADD_FAILURE() << cut->GetName() << " " << cut->GetScreenRect().x << "+"
                                  << cut->GetScreenRect().width << " cut at the side";
                const wxRect seen = dialog_on_screen::VisibleArea(*dialog.m_navValue);
                const std::vector<const wxWindow*> figures = {
                    dialog.m_fundNameText, dialog.m_navValue,         dialog.m_unitsOwnedValue,
                    dialog.m_totalValue,   dialog.m_percent100Button, dialog.m_accountChoice};
                for (const wxWindow* shown : figures)
                {
                    const wxRect rect = shown->GetScreenRect();
                    EXPECT_TRUE(rect.x >= seen.x && rect.GetRight() <= seen.GetRight())
                        << shown->GetName() << " " << rect.x << "+" << rect.width << " in " << seen.x << "+"
                        << seen.width;
                }
                // The name reads whole: its label is as wide as its text.
                EXPECT_GE(dialog.m_fundNameText->GetSize().x, dialog.m_fundNameText->GetBestSize().x);
                EXPECT_TRUE(dialog_on_screen::InView(*dialog.m_sellButton));
            };
            wholeAcross("opened");
            if (c.screenshot != nullptr)
            {
                dialog.Refresh();
                dialog.Update();
                SaveScreenshot(&dialog, c.screenshot);
            }
            CustomerInput::Click(*dialog.m_percent100Button);
            EXPECT_TRUE(PumpUntil([&] { return dialog.m_unitsText->GetValue() != "0"; }));
            wholeAcross("after 100%");
            done = true;
            return static_cast<int>(wxID_CANCEL);
        };
        ClickFundCell(Holdings(panel), "Jual", c.fund);
        EXPECT_TRUE(PumpUntil([&] { return done; }));
    }
}
} // namespace laptop_screen_fund_dialogs_test
