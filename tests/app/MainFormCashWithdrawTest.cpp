// A cash withdrawal the way a user makes one from the main window, against
// the simulated broker: Account > "Cash Withdraw" opens the request list on
// the page after the PIN, "New Cash Withdraw" the dialog, an accepted
// request ends it and the main window's reload shows it in the list.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include "app/MainForm.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/WDList.h"
#include "tests/app/MainFormTestSetup.h"
#include "tests/app/PlainMainFormHost.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TempWorkDir.h"
#include "transport/HttpTransport.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/UltimateGrid.h"
#include "workspace/IFMWorkspacePanel.h"

namespace main_form_cash_withdraw_test
{
// Typed twice: into the PIN prompt that guards the list, and again into the withdraw dialog's own
// PIN field.
constexpr const char* Pin = "246810";

// The using declarations make inherited members public, so the test can read the ids of the real
// menu items instead of repeating them.
class Probe : public MainForm
{
public:
    using MainForm::MainForm;
    using MainFrameUI::m_CashWithdrawItem;
    using MainFrameUI::m_NewWorkspaceItem;
};

// ProcessEvent runs the handler before it returns, so a modal prompt raised by the command has
// been answered by the time Choose is back.
void Choose(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(event);
}

// Depth-first search that tests the root itself before its children; null when the subtree holds
// no such list.
WDList* FindList(wxWindow& root)
{
    if (auto* list = dynamic_cast<WDList*>(&root))
        return list;
    for (wxWindow* child : root.GetChildren())
        if (WDList* found = FindList(*child))
            return found;
    return nullptr;
}

// Each test starts logged in to the simulated broker with one account selected, since a withdrawal
// needs both.
class MainFormCashWithdrawTest : public SimBrokerTest
{
protected:
    MainFormCashWithdrawTest()
    {
        TIKOProClass& engine = m_Host.m_Engine;
        PrepareMainFormTest(engine, m_Sim, m_Dir.Path());
        HttpRequest login;
        login.method = HttpMethod::JsonPost;
        login.url = m_Sim.Url("/tk2/tickoraData?request=login3");
        login.body =
            R"({"user":"demo01","password":"Tickora#01","device_id":"d2c4e6f8-0a1b-4c3d-8e5f-a7b9c1d3e5f7"})";
        login.captureCookies = true;
        // The login is a real transfer: the reply's body and the captured cookies go to the engine
        // together, as the session for the later requests.
        const HttpReply reply = PerformTransfer(login, engine.GetTransferSettings());
        EXPECT_EQ(engine.ProcessLoginV3(reply.body, reply.cookies, "demo01", ""), 1);
        // The list must be read before SetCurrentAccount names one of its accounts.
        engine.GetAccounts().ReadAccountList(
            "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"budi.santoso@example.co.id\"]\n");
        engine.SetCurrentAccount("0011D0001");
    }

    // Declared before the host, so it is destroyed after it, and the folder outlives the engine
    // working in it.
    TempWorkDir m_Dir;
    PlainMainFormHost m_Host;
};

TEST_F(MainFormCashWithdrawTest, TheListFromTheMenuTheDialogFromItsButtonAndTheNewRequestListed)
{
    MessageBoxCapture capture;
    std::vector<std::string> dialogs;
    capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // The pointer cast tells the PIN prompt apart; the reference cast below throws
            // std::bad_cast for a dialog that is neither kind.
            if (auto* prompt = dynamic_cast<InputPinDlg*>(&dialog))
            {
                dialogs.push_back("pin");
                prompt->Show();
                PumpEvents();
                prompt->m_PinText->SetValue(Pin);
                wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt->m_PinText->GetId());
                enter.SetEventObject(prompt->m_PinText);
                prompt->m_PinText->GetEventHandler()->ProcessEvent(enter);
                return prompt->GetReturnCode();
            }
            auto& withdraw = dynamic_cast<CashWithdrawDialog&>(dialog);
            dialogs.push_back("withdraw " + withdraw.GetAccount());
            withdraw.Show();
            // The form may be submitted only after the broker's figures have arrived: not busy,
            // and a withdrawable amount above zero.
            EXPECT_TRUE(PumpUntil([&] { return !withdraw.IsBusy() && withdraw.GetWithdrawableCash() > 0; }));
            // ChangeValue sets a text without sending a text event, so no handler reacts between
            // these three lines.
            withdraw.m_PinText->ChangeValue(Pin);
            withdraw.m_AmountText->ChangeValue("750000");
            withdraw.m_WordsText->ChangeValue("Tujuh Ratus Lima Puluh Ribu");
            wxCommandEvent submit(wxEVT_BUTTON, CashWithdrawDialogUI::SubmitId);
            withdraw.OnSubmit(submit);
            // The broker's answer comes through the event loop; the return code turns to OK only
            // once it has been handled.
            EXPECT_TRUE(PumpUntil([&] { return withdraw.GetReturnCode() == wxID_OK; }));
            return withdraw.GetReturnCode();
        });

    auto* form = new Probe(m_Host, nullptr, wxID_ANY, wxPoint(40, 30), wxSize(1000, 600));
    form->Show();
    PumpEvents();
    Choose(*form, form->m_NewWorkspaceItem->GetId());
    IFMWorkspacePanel* page = form->GetCurrentWorkspacePage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(form->m_CashWithdrawItem->IsEnabled());
    Choose(*form, form->m_CashWithdrawItem->GetId());
    WDList* list = nullptr;
    // The list is looked up afresh on each poll, because neither the panel nor its first reply
    // need exist right after the menu command.
    ASSERT_TRUE(PumpUntil([&] { return (list = FindList(*page)) != nullptr && list->GetRequests(); }));
    EXPECT_EQ(dialogs, std::vector<std::string>{"pin"});
    EXPECT_EQ(list->m_Grid->GetGrid()->GetNumberRows(), 0);

    wxCommandEvent newWithdraw(wxEVT_BUTTON, WDListUI::NewWithdrawId);
    list->ProcessWindowEvent(newWithdraw);
    ASSERT_TRUE(PumpUntil([&] { return dialogs.size() == 2; }));
    EXPECT_EQ(dialogs[1], "withdraw 0011D0001") << "the verified account needs no second prompt";
    ASSERT_FALSE(capture.Messages().empty());
    EXPECT_EQ(capture.Messages().back().text, "Request Accepted");
    EXPECT_TRUE(PumpUntil([&] { return list->m_Grid->GetGrid()->GetNumberRows() == 1; }))
        << "the main window's reload, shown by the open list";
    EXPECT_EQ(list->m_Grid->GetGrid()->GetCellValue(0, 8), "Open");
    // One request from opening the list and one from the reload after the accepted withdrawal; a
    // third would mean a needless fetch.
    EXPECT_EQ(m_Sim.Received("wdList").size(), 2u);
    // Destroy only queues a top-level window for deletion; pumping lets it go while the host it
    // refers to still exists.
    form->Destroy();
    PumpEvents();
}
} // namespace main_form_cash_withdraw_test
