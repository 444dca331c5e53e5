// The main window's dialogs under a window manager, as a customer works
// them: Esc in a dialog's own account list closes the list, not the dialog;
// the e-IPO issuer sheet stands in the middle of the screen.
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/TaxReportRequestDlg.h"
#include "panels/account/WDList.h"
#include "products/eipo/EIPO.h"
#include "products/eipo/EIPOInfo.h"
#include "tests/app/AccountWindowsLayout.h"
#include "tests/app/MainFormAccountWindows.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/PinPromptAnswer.h"
#include "tests/support/WindowManager.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/DialogBase.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/UltimateGrid.h"

namespace desktop_dialog_keys_test
{
constexpr const char* Regular = "0011D0001";
constexpr const char* Pin = "246810";

class DesktopDialogKeysTest : public DesktopFirst, public MainFormAccountWindows
{
protected:
    DesktopDialogKeysTest() : MainFormAccountWindows("demo01", "Tickora#01", {Regular}, Pin)
    {
        m_Capture.OnDialog(
            [this](wxDialog& dialog) -> int
            {
                auto* shown = dynamic_cast<DialogBase*>(&dialog);
                if (shown == nullptr || !m_OnDialog)
                {
                    ADD_FAILURE() << "unexpected dialog " << dialog.GetTitle();
                    return wxID_CANCEL;
                }
                shown->SetReturnCode(0);
                shown->Show();
                EXPECT_TRUE(PumpUntil(
                    [&] { return m_Desktop.ActivateTitled(getpid(), dialog.GetTitle().utf8_string()); }));
                PumpEvents();
                m_OnDialog(*shown);
                return shown->GetReturnCode();
            });
    }

    /// The customer opens `picker`'s list with its button, presses Esc and
    /// then Esc again: the first closes the list only, `typed` (a field of
    /// the dialog) keeps its text; the second ends the dialog.
    void EscClosesTheListOnly(DialogBase& dialog, TIKOProAccountCombo& picker, wxTextCtrl* typed)
    {
        const wxString text = typed != nullptr ? typed->GetValue() : wxString();
        const wxString account = picker.GetValue();
        const wxRect face = picker.GetScreenRect();
        ClickOnScreen(wxPoint(face.GetRight() - 6, face.y + face.height / 2));
        ASSERT_TRUE(PumpUntil([&] { return picker.IsPopupShown(); })) << "the list opens";
        PumpEvents();
        CustomerInput::Press(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !picker.IsPopupShown(); })) << "Esc closes the list";
        PumpEvents();
        EXPECT_TRUE(dialog.IsShown()) << "and only the list";
        EXPECT_EQ(dialog.GetReturnCode(), 0);
        if (typed != nullptr)
        {
            EXPECT_EQ(typed->GetValue(), text) << "what was typed stays";
        }
        EXPECT_EQ(picker.GetValue(), account) << "the account stays";
        CustomerInput::Press(WXK_ESCAPE);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); })) << "Esc again ends the dialog";
        EXPECT_EQ(dialog.GetReturnCode(), wxID_CANCEL);
    }

    std::function<void(DialogBase&)> m_OnDialog;
};

TEST_F(DesktopDialogKeysTest, EscInTheAccountListOfCashWithdrawAndTaxReportClosesTheListOnly)
{
    int seen = 0;
    m_OnDialog = [&](DialogBase& dialog)
    {
        ++seen;
        if (auto* withdraw = dynamic_cast<CashWithdrawDialog*>(&dialog))
        {
            EXPECT_TRUE(
                PumpUntil([&] { return !withdraw->IsBusy() && withdraw->GetWithdrawableCash() > 0; }));
            EXPECT_EQ(CustomerInput::TypeKeys(*withdraw->m_AmountText, "750000"), "750000");
            EscClosesTheListOnly(dialog, *withdraw->m_AccountCombo, withdraw->m_AmountText);
        }
        else if (auto* tax = dynamic_cast<TaxReportRequestDlg*>(&dialog))
            EscClosesTheListOnly(dialog, *tax->m_AccountCombo, nullptr);
        else
            ADD_FAILURE() << "unexpected dialog " << dialog.GetTitle();
    };
    WDList* list = OpenFromMenu<WDList>(*m_Form, Page(), "Cash Withdraw",
                                        [](WDList& opened) { return opened.GetRequests(); });
    ASSERT_NE(list, nullptr);
    Click(*list->m_NewWithdrawButton);
    ASSERT_TRUE(PumpUntil([&] { return seen == 1; })) << "New Cash Withdraw opens the dialog";

    ChooseMenuItem(*m_Form, m_Form->ItemId("Tax Report"));
    ASSERT_TRUE(PumpUntil([&] { return seen == 2; }));
}

/// The frame of the window titled `title` as the window manager has it; empty while it lists none.
wxRect FrameOf(const WindowManager& desktop, const std::string& title)
{
    const auto frame = desktop.FrameOf(getpid(), title);
    return frame ? wxRect(frame->x, frame->y, frame->width, frame->height) : wxRect();
}

/// Waits for the window manager to frame `dialog` where it says it is, and
/// checks that the frame's middle is the work area's, then and after.
void ExpectCentredOnScreen(const WindowManager& desktop, const wxTopLevelWindow& dialog)
{
    const wxRect area = wxDisplay(&dialog).GetClientArea();
    const wxPoint middle(area.x + area.width / 2, area.y + area.height / 2);
    const auto centre = [&]
    {
        const wxRect frame = FrameOf(desktop, dialog.GetTitle().utf8_string());
        return frame.GetPosition() + wxPoint(frame.width / 2, frame.height / 2);
    };
    const auto centred = [&]
    {
        const wxPoint at = centre();
        return std::abs(at.x - middle.x) <= 1 && std::abs(at.y - middle.y) <= 1 &&
               FrameOf(desktop, dialog.GetTitle().utf8_string()) == dialog.GetScreenRect();
    };
    EXPECT_TRUE(PumpUntil(centred)) << centre().x << "," << centre().y << " for " << middle.x << ","
                                    << middle.y;
    PumpEvents();
    EXPECT_TRUE(centred()) << "and stays there";
}

TEST_F(DesktopDialogKeysTest, TheIssuerSheetStandsInTheMiddleOfTheScreen)
{
    bool shown = false;
    m_OnDialog = [&](DialogBase& dialog)
    {
        ASSERT_NE(dynamic_cast<EIPOInfo*>(&dialog), nullptr) << dialog.GetTitle();
        ExpectCentredOnScreen(m_Desktop, dialog);
        shown = true;
        dialog.EndWith(wxID_CANCEL);
    };
    Page().AddEIPO(Regular);
    EIPO& panel = Newest<EIPO>();
    CustomGrid& list = *panel.m_EIPOListGrid->GetGrid();
    ASSERT_TRUE(PumpUntil([&] { return list.GetNumberRows() > 0 && list.IsShownOnScreen(); }));
    int name = 0;
    while (name < list.GetNumberCols() && list.GetColLabelValue(name) != "Name")
        ++name;
    ASSERT_LT(name, list.GetNumberCols());
    BringTabsForward(list);
    PumpEvents();
    list.MakeCellVisible(0, name);
    PumpEvents();
    ClickOnScreen(CellOnScreen(list, 0, name));
    EXPECT_TRUE(PumpUntil([&] { return shown; })) << "a click on the issuer's name opens its sheet";
}

/// demo01 after a login, no account's PIN verified yet.
class DesktopRestoredPageTest : public DesktopFirst, public MainFormAccountWindows
{
protected:
    DesktopRestoredPageTest() : MainFormAccountWindows("demo01", "Tickora#01", {}, Pin) {}
};

// A page the program opens at its start asks its account's PIN while it is
// still being built: the prompt stands in the middle, not at the screen's
// top-left corner.
TEST_F(DesktopRestoredPageTest, ARestoredPagesPinPromptIsCentred)
{
    WriteFileBytes(m_Dir.Path() / "accounts.kxw", AccountWindowsLayout(Regular));
    m_Host.m_Config.Update([](AppConfig::Values& values) { values.m_DefaultWorkspace = "accounts.kxw;"; });
    int prompts = 0;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            ++prompts;
            prompt.Show();
            ExpectCentredOnScreen(m_Desktop, prompt);
            return AnswerPinPrompt(prompt, Pin);
        });
    m_Form->OpenDefaultWorkspaces();
    ASSERT_TRUE(PumpUntil([&] { return Sent("storePin", Regular) == 1; }));
    EXPECT_EQ(prompts, 1);
}
} // namespace desktop_dialog_keys_test
