// Commands that show no window of their own say what they did, as a user
// meets them in the main window against the simulated broker: Refresh List
// and Requery Data on the status bar, Pengkinian Data when no browser
// starts; and a cash withdrawal typed larger than its field can hold is
// refused by name and never sent.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/servers/Servers.h"
#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/PnL.h"
#include "panels/account/WDList.h"
#include "tests/app/MainFormProbe.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PanelsOfPage.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimLogin.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/BoardPanel.h"
#include "ui/CustomButton.h"
#include "ui/InputPinDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/core/WebLink.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_plain_answers_test
{
// Drives a real main window through its menus while a simulated broker answers, and checks the
// texts the user is left with. The fixture logs in, loads one account and shows the window; the
// tests then choose commands and read a status label or the message boxes that were captured.
// Dialogs are answered inside the handler given to OnDialog, so it has to be set before the
// command that opens them. The constant is the PIN typed into the prompts and into the withdrawal
// form.
constexpr const char* Pin = "246810";

class Probe : public MainFormProbe
{
public:
    using MainFormProbe::MainFormProbe;

    std::string Label(int field) const { return GetStatusLabel(field)->GetLabel().utf8_string(); }
};

int AnswerPin(InputPinDlg& prompt)
{
    return AnswerPinPrompt(prompt, Pin);
}

class MainFormPlainAnswersTest : public SimBrokerTest
{
protected:
    MainFormPlainAnswersTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        // The one-day list's request goes to the default HTTPS port: the simulator's here.
        engine.GetServers().SetDefaultHttpsPort(std::to_string(m_Sim.HttpsPort()));
        // A fatal assertion cannot be used in a constructor, so a failed login is reported here
        // and the set-up still goes on.
        EXPECT_EQ(LogInOnSim(engine, m_Sim, "demo01", "Tickora#01", "d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7",
                             std::chrono::seconds(30)),
                  1);
        engine.GetAccounts().ReadAccountList(
            "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"budi.santoso@example.co.id\"]\n");
        engine.SetCurrentAccount("0011D0001");
        m_Form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(20, 20), wxSize(1000, 600));
        m_Form->SetHeartbeatTimerRunning(false);
        m_Form->Show();
        PumpEvents();
    }

    ~MainFormPlainAnswersTest() override
    {
        // Destroy only queues a top-level window for deletion. Pumping here lets it go while
        // m_Host, which it refers to, still exists.
        m_Form->Destroy();
        PumpEvents();
    }

    /// Clicks `window` through the display, the pointer in its middle.
    void Click(wxWindow& window)
    {
        const wxRect rect = window.GetScreenRect();
        // A window at (100, 50) of 80 by 24 pixels is clicked at (140, 62). The pump between move
        // and click lets the window see the pointer arrive first.
        m_Mouse.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
        PumpEvents();
        m_Mouse.MouseClick();
        PumpEvents();
    }

    // Members are destroyed in reverse order, so the directory outlasts the host and its engine.
    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
    Probe* m_Form = nullptr;
    wxUIActionSimulator m_Mouse;
};

TEST_F(MainFormPlainAnswersTest, CommandsWithoutAWindowSayWhatTheyDid)
{
    MessageBoxCapture prompts;
    ChooseMenuItem(*m_Form, m_Form->ItemId("Refresh &List"));
    EXPECT_EQ(m_Sim.Received("stockInit").size(), 1u);
    EXPECT_TRUE(
        m_Form->Label(MainForm::ConnectionStatusField).starts_with("Stock and broker lists refreshed at "))
        << m_Form->Label(MainForm::ConnectionStatusField);

    // Applies to the next stockInit only, so it has to be queued before the command is chosen.
    m_Sim.NextReply("stockInit", 503, "busy");
    ChooseMenuItem(*m_Form, m_Form->ItemId("Refresh &List"));
    EXPECT_TRUE(m_Form->Label(MainForm::ConnectionStatusField).starts_with("Refresh List failed at "))
        << m_Form->Label(MainForm::ConnectionStatusField);

    ChooseMenuItem(*m_Form, m_Form->ItemId("Re&query Data"));
    EXPECT_TRUE(
        m_Form->Label(MainForm::ConnectionStatusField).starts_with("Market data asked for again at "));

    std::vector<std::string> opened;
    // Returning false reports that no browser started. The list it fills is declared first and so
    // outlives it.
    const WebLink::ScopedLauncher noBrowser(
        [&opened](const std::string& url)
        {
            opened.push_back(url);
            return false;
        });
    ChooseMenuItem(*m_Form, m_Form->ItemId("Pengkinian Data"));
    ASSERT_EQ(opened.size(), 1u);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "No web browser could be started for " + opened[0] + ".");
}

TEST_F(MainFormPlainAnswersTest, AWithdrawalLargerThanTheFieldHoldsIsRefusedByNameAndNeverSent)
{
    // Close to 1e24, well past an unsigned 64-bit integer, whose top is about 1.8e19.
    const std::string typed(24, '9');
    MessageBoxCapture prompts;
    wxUIActionSimulator keys;
    std::string shown;
    // One handler serves both the PIN prompt and the withdrawal window. A dialog of any other type
    // makes the reference cast throw.
    prompts.OnDialog(
        [&](wxDialog& dialog)
        {
            if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
                return AnswerPin(*prompt);
            auto& withdraw = dynamic_cast<CashWithdrawDialog&>(dialog);
            withdraw.Show();
            // The amount is typed only after the cash figure has arrived, so loading cannot mix
            // with the refusal.
            EXPECT_TRUE(PumpUntil([&] { return !withdraw.IsBusy() && withdraw.GetWithdrawableCash() > 0; }));
            withdraw.m_PinText->ChangeValue(Pin);
            // Typed as a user types, then Tab to the next field.
            m_Mouse.MouseMove(withdraw.GetScreenRect().GetPosition() + wxPoint(40, 40));
            PumpEvents();
            withdraw.m_AmountText->SetFocus();
            withdraw.m_AmountText->SelectAll();
            PumpEvents();
            keys.Text(typed.c_str());
            PumpEvents();
            // Leaving the field brings the first refusal. Waiting for it before Submit is clicked
            // keeps the two messages apart.
            keys.Char(WXK_TAB);
            EXPECT_TRUE(PumpUntil([&] { return !prompts.Messages().empty(); }));
            // Copied now, because the dialog may be gone when the checks below run.
            shown = withdraw.m_AmountText->GetValue().utf8_string();
            Click(*withdraw.m_SubmitButton);
            EXPECT_TRUE(PumpUntil([&] { return prompts.Messages().size() >= 2; }));
            return static_cast<int>(wxID_CANCEL);
        });

    ChooseMenuItem(*m_Form, m_Form->m_NewWorkspaceItem->GetId());
    IFMWorkspacePanel* page = m_Form->GetCurrentWorkspacePage();
    ASSERT_NE(page, nullptr);
    WDList* list = OpenFromMenu<WDList>(*m_Form, *page, "Cash &Withdraw",
                                        [](const WDList& opened) { return opened.GetRequests(); });
    ASSERT_NE(list, nullptr);
    CustomerInput::Click(*list->m_NewWithdrawButton);
    ASSERT_TRUE(PumpUntil([&] { return prompts.Messages().size() >= 2; }));

    // Stops before the limit itself, so the test does not depend on its value or format.
    const std::string refusal = "Amount: \"" + typed + "\" is larger than this field can hold (at most ";
    EXPECT_TRUE(prompts.Messages()[0].text.starts_with(refusal)) << prompts.Messages()[0].text;
    EXPECT_EQ(shown, typed) << "the field keeps the digits typed";
    EXPECT_TRUE(prompts.Messages()[1].text.starts_with(refusal)) << prompts.Messages()[1].text;
    EXPECT_TRUE(m_Sim.Received("wdSubmitNew").empty());
}
TEST_F(MainFormPlainAnswersTest, ProfitAndLossOpensOnTheAccountItsPinWasGivenFor)
{
    MessageBoxCapture prompts;
    prompts.OnDialog([](wxDialog& dialog) { return AnswerPin(dynamic_cast<InputPinDlg&>(dialog)); });
    ChooseMenuItem(*m_Form, m_Form->m_NewWorkspaceItem->GetId());
    IFMWorkspacePanel* page = m_Form->GetCurrentWorkspacePage();
    ASSERT_NE(page, nullptr);
    // A doubled ampersand is a literal one in a menu label; a single one marks the shortcut
    // letter.
    ChooseMenuItem(*m_Form, m_Form->ItemId("Profit && Loss"));
    PnL* pnl = nullptr;
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            const std::vector<PnL*> found = PanelsOf<PnL>(*page);
            pnl = found.empty() ? nullptr : found.front();
            return pnl != nullptr;
        }));
    // The face of the combo and the account the board works with are separate values, so both are
    // checked.
    EXPECT_EQ(pnl->m_Board->m_accountCombo->GetValue(), "0011D0001");
    EXPECT_EQ(pnl->m_Board->m_account, "0011D0001") << "Go asks for it";
    EXPECT_TRUE(prompts.Messages().empty());
}
} // namespace main_form_plain_answers_test
