// The fund panel "Reksadana" against the simulated broker, on a real
// display: the PIN gate in front of the investor-account check and the
// product list, what each answer of the check leads to (the five account
// lists in their order, the pending message, the user agreement), requests
// still out that are not asked again, another account while the former's
// are out, and a close while requests are out; and the user agreement alone.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/UserAgreement.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/CustomAuiNoteBook.h"
#include "ui/CustomButton.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/UltimateGrid.h"

namespace retiko_test
{
// kRegular and kSyariah are opened under demo01 with PIN 246810, kMargin under demo02 with PIN
// 135790. A check sent for kRegular carries customer number 11, one for kMargin 22.
constexpr const char* kRegular = "0011D0001";
constexpr const char* kSyariah = "0011S0002";
constexpr const char* kMargin = "0022M0003";
// The same path string serves to hold a reply, to script one and to count what arrived, so a path
// that changes in the panel has to change here too.
constexpr const char* kCheck = "/tk2/retiko/checkIFUA";
constexpr const char* kList = "/tk2/retiko/listProduct";
constexpr const char* kRisk = "/tk2/retiko/riskProfile";
constexpr const char* kOrderList = "/tk2/retiko/orderList";

/// The panel, recording each account-data starter as it is called.
class RecordingReTIKO : public ReTIKO
{
public:
    using ReTIKO::ReTIKO;

    // Each override records first and then calls the base. An entry therefore means that the
    // starter was called, not that a request went out: the base still decides whether the list is
    // already out.
    void RequestOrderList(const std::string& account) override
    {
        m_Started.push_back("orderList " + account);
        ReTIKO::RequestOrderList(account);
    }
    void RequestPortfolio(const std::string& account) override
    {
        m_Started.push_back("portfolio " + account);
        ReTIKO::RequestPortfolio(account);
    }
    void RequestHistory(const std::string& account) override
    {
        m_Started.push_back("orderHistory " + account);
        ReTIKO::RequestHistory(account);
    }
    void RequestBankSaldo(const std::string& account) override
    {
        m_Started.push_back("bankAccountSaldo " + account);
        ReTIKO::RequestBankSaldo(account);
    }
    void RequestRedeemAccounts(const std::string& account) override
    {
        m_Started.push_back("redeemBankAccount " + account);
        ReTIKO::RequestRedeemAccounts(account);
    }

    // Entries in call order, such as "orderList 0011D0001". Nothing clears them, so the tests wait
    // for 5 after the first answer that starts the lists and for 10 after the second.
    std::vector<std::string> m_Started;
};

/// Ticks (or clears) the agreement's box as a click would.
void Tick(UserAgreement& agreement, bool ticked)
{
    // SetValue changes the box without sending an event, so the handler that enables the button
    // would not run. The event is built and sent by hand below.
    agreement.m_agreeCheck->SetValue(ticked);
    wxCommandEvent click(wxEVT_CHECKBOX, agreement.m_agreeCheck->GetId());
    click.SetEventObject(agreement.m_agreeCheck);
    // The event carries the new state as well, since a handler may read it from the event rather
    // than from the box.
    click.SetInt(ticked ? 1 : 0);
    agreement.m_agreeCheck->GetEventHandler()->ProcessEvent(click);
}

// Sends the button's event straight to its handler. It arrives even when the button is disabled,
// which the test of the agreement alone uses to click while the box is clear.
void Continue(UserAgreement& agreement)
{
    wxCommandEvent click(wxEVT_BUTTON, agreement.m_continueButton->GetId());
    click.SetEventObject(agreement.m_continueButton);
    agreement.m_continueButton->GetEventHandler()->ProcessEvent(click);
}

// Unlike a fixture that verifies a PIN while opening, this one leaves the PIN to each test through
// Verify, so the gate can be met both open and shut.
class ReTIKOTest : public LoginSimFixture
{
protected:
    /// Logs `user` in and opens the panel.
    void Open(const char* user, const char* password)
    {
        // A failed ASSERT_ returns from the function it stands in, which is why the helpers that
        // use it return void.
        login3thread worker;
        ASSERT_EQ(Attempt(worker, user, password), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Reksadana", wxPoint(30, 30), wxSize(900, 420));
        m_Panel = new RecordingReTIKO(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(),
                                      m_Engine.GetAccounts(), m_Engine.GetRequestJoiner(), CommaLocale());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    // Destroy on a top-level window only marks it for deletion. Pumping afterwards lets the frame
    // and its panel really go while the engine they were given references to still exists.
    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    // Puts the account past the PIN gate, so that SetParam goes straight to its requests. The
    // default PIN fits the demo01 accounts; demo02's has to be passed.
    void Verify(const char* account, const char* pin = "246810")
    {
        ASSERT_EQ(m_Engine.StorePin(account, pin), 1);
        ASSERT_EQ(m_Engine.GetPinValid(account), 1);
    }

    // The handler has run by the time this returns, but the replies to what it asked have not been
    // handled yet; a test has to pump for those.
    void Refresh()
    {
        wxCommandEvent click(wxEVT_BUTTON, ReTIKOUI::RefreshButtonId);
        click.SetEventObject(m_Panel->m_refreshButton);
        m_Panel->m_refreshButton->GetEventHandler()->ProcessEvent(click);
    }

    // The count is a total for the whole test and includes a request whose reply is still held. A
    // first check and one Refresh therefore make 2, not 1.
    std::size_t Received(const char* path) const { return BondSimReceived(m_Sim, path).size(); }

    // Waits for exactly `count` and stops as soon as it is reached. A request that comes later is
    // not seen here, so tests that forbid one look at Received again afterwards.
    bool ReceivedCount(const char* path, std::size_t count)
    {
        return PumpUntil([&] { return Received(path) == count; });
    }

    /// The five account lists, started for `account` in the panel's order.
    static std::vector<std::string> FiveFor(const std::string& account)
    {
        // The texts have to match what RecordingReTIKO pushes, letter for letter, and their order
        // is the order the panel must keep.
        return {"bankAccountSaldo " + account, "redeemBankAccount " + account, "orderList " + account,
                "portfolio " + account, "orderHistory " + account};
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    // The frame belongs to wxWidgets, and the panel goes with it as its child. A test that
    // destroys the frame itself must set this to null, or TearDown would destroy it a second time.
    wxFrame* m_Frame = nullptr;
    RecordingReTIKO* m_Panel = nullptr;
    int m_Prompts = 0;
};

TEST_F(ReTIKOTest, AVerifiedAccountIsCheckedAndItsListsStartInOrderWhenItsAccountExists)
{
    Open("demo01", "Tickora#01");
    EXPECT_EQ(m_Panel->WindowType, 42);
    EXPECT_EQ(m_Panel->GetParam(), "");
    ASSERT_EQ(m_Panel->m_notebook->GetPageCount(), 4u);
    EXPECT_EQ(m_Panel->m_notebook->GetSelection(), 0);
    const char* pages[] = {"Product List", "Portfolio", "Order List", "History"};
    for (std::size_t page = 0; page < 4; ++page)
        EXPECT_EQ(m_Panel->m_notebook->GetPageText(page), pages[page]);
    EXPECT_EQ(m_Panel->m_fundTypeLabel->GetLabel(), "Fund Type");
    EXPECT_EQ(m_Panel->m_managerLabel->GetLabel(), "Investment Manager");
    ASSERT_EQ(m_Panel->m_fundTypeCombo->GetCount(), 1u);
    EXPECT_EQ(m_Panel->m_fundTypeCombo->GetStringSelection(), "All Fund Type");
    EXPECT_EQ(m_Panel->m_managementCombo->GetStringSelection(), "All Asset Management");
    EXPECT_FALSE(m_Panel->m_searchCtrl->IsCancelButtonVisible());
    // The product list and the portfolio open ascending, the order list and the history
    // descending, and each of them sorts by column 1.
    const struct
    {
        UltimateGrid* grid;
        bool ascending;
    } grids[] = {{m_Panel->m_ReTIKOListGrid, true},
                 {m_Panel->m_ReTIKOPortfolioGrid, true},
                 {m_Panel->m_ReTIKOOrderListGrid, false},
                 {m_Panel->m_ReTIKOHistoryGrid, false}};
    for (const auto& [grid, ascending] : grids)
    {
        EXPECT_EQ(grid->GetGrid()->GetSortingColumn(), 1);
        EXPECT_EQ(grid->GetGrid()->IsSortOrderAscending(), ascending);
        EXPECT_TRUE(grid->GetGrid()->AllowSorting);
    }
    EXPECT_FALSE(m_Panel->IsRefreshCycleRunning()) << "no rebuild before the first product list";

    Verify(kRegular);
    // Another account is made current first. Were it kRegular already, the later look at the
    // current account could not tell whether SetParam had switched it.
    m_Engine.GetAccounts().SetCurrentAccount(kSyariah);
    // The hold is set before SetParam, since a reply sent earlier could no longer be held. With
    // the list held, whatever starts next can only come from the check's answer.
    m_Sim.HoldNext(kList);
    EXPECT_TRUE(m_Panel->SetParam(kRegular));
    // Both asked at once, without a prompt; the check's answer goes on while the list is held.
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kList) == 1 && Received(kCheck) == 1; }));
    EXPECT_EQ(BondSimReceived(m_Sim, kCheck)[0].body, R"({"customer_no":11})");
    EXPECT_EQ(m_Engine.GetAccounts().GetCurrentAccount(), kSyariah)
        << "a verified account is not made current";
    EXPECT_EQ(m_Panel->GetParam(), kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_Started.size() == 5; }));
    EXPECT_EQ(m_Panel->m_Started, FiveFor(kRegular));
    // Their arrival order is the worker threads'; each arrives once.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // The temporary path lives until the end of the whole condition, so the pointer from
            // c_str() is still valid inside Received.
            for (const char* list :
                 {"bankAccountSaldo", "redeemBankAccount", "orderList", "portfolio", "orderHistory"})
                if (Received((std::string("/tk2/retiko/") + list).c_str()) != 1)
                    return false;
            return true;
        }));
    // Both bank requests send the same customer number as the check, but under different names:
    // custId for the balance and tradingAcc for redemption.
    EXPECT_EQ(BondSimReceived(m_Sim, "/tk2/retiko/bankAccountSaldo")[0].body, R"({"custId":11})");
    EXPECT_EQ(BondSimReceived(m_Sim, "/tk2/retiko/redeemBankAccount")[0].body, R"({"tradingAcc":11})");
    // The five account lists have been asked for and the cycle still stands. Only the product
    // list's answer starts it, as the release below shows.
    EXPECT_FALSE(m_Panel->IsRefreshCycleRunning());
    m_Sim.Release(kList);
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->IsRefreshCycleRunning(); }));
    EXPECT_TRUE(m_Capture.Messages().empty());

    m_Panel->ApplyTheme("Material");
    m_Panel->ApplyTheme("Dark");
    m_Panel->ApplyTheme("dark");
    PumpEvents();
    EXPECT_EQ(m_Panel->m_notebook->GetPageCount(), 4u);
}

TEST_F(ReTIKOTest, APendingAccountShowsItsMessageAndStartsNothing)
{
    Open("demo01", "Tickora#01");
    // Set before SetParam, so that the very first check is answered with it.
    m_Sim.SetIfuaStatus("demo01", "PENDING");
    Verify(kRegular);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "IFUA sedang dalam proses");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    EXPECT_EQ(m_Capture.Messages()[0].parent, nullptr);
    EXPECT_TRUE(m_Panel->m_Started.empty());

    // A failed check shows and starts nothing, whatever its text holds. The
    // product list is in first, so that Refresh asks for it again too.
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->IsRefreshCycleRunning(); }));
    // The body contains the very word EXISTS. A panel that searched the text before looking at the
    // status would start the five lists here.
    m_Sim.NextReply(kCheck, 502, "<html>EXISTS</html>");
    Refresh();
    ASSERT_TRUE(ReceivedCount(kCheck, 2));
    ASSERT_TRUE(ReceivedCount(kList, 2));
    m_Sim.SetIfuaStatus("demo01", "EXISTS");
    // Asked again once the failed check has been handled (a Refresh while it
    // is out asks nothing): this answer is the first to start the lists.
    ASSERT_TRUE(PumpUntil(
        [&]
        {
            // The count cannot jump past 3: once a Refresh has sent the third check, further ones
            // ask nothing while it is out, and the next pass sees it.
            if (Received(kCheck) == 3)
                return true;
            Refresh();
            return false;
        }));
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_Started.size() == 5; }));
    // The one message is still the pending one, so neither the failed check nor the successful one
    // added another.
    EXPECT_EQ(m_Capture.Messages().size(), 1u);
}

TEST_F(ReTIKOTest, WithoutAnInvestorAccountTheAgreementLeadsToTheRiskQuestionsOnlyWithConsent)
{
    Open("demo02", "Tickora#02");
    Verify(kMargin, "135790");
    int agreements = 0;
    // The handler captures this by reference, so the one handler plays both parts: it closes the
    // first agreement and consents in the second.
    bool closeBox = true;
    m_Capture.OnDialog(
        [&](wxDialog& dialog)
        {
            // The questions that consent leads to are another test's.
            if (dynamic_cast<UserAgreement*>(&dialog) == nullptr)
                return static_cast<int>(wxID_CANCEL);
            auto& agreement = dynamic_cast<UserAgreement&>(dialog);
            ++agreements;
            EXPECT_EQ(agreement.GetTitle(), "Persetujuan");
            EXPECT_EQ(agreement.GetParent(), m_Panel);
            EXPECT_FALSE(agreement.m_continueButton->IsEnabled());
            if (closeBox)
            {
                // The box is ticked before the dialog is closed, which shows that a tick alone is
                // not consent; only the button's OK leads on.
                Tick(agreement, true);
                agreement.Close();
                return agreement.GetReturnCode();
            }
            Tick(agreement, true);
            Continue(agreement);
            return agreement.GetReturnCode();
        });
    m_Panel->SetParam(kMargin);
    ASSERT_TRUE(PumpUntil([&] { return agreements == 1; }));
    EXPECT_TRUE(m_Panel->m_Started.empty());

    // Asked again: the close box before sent nothing, as this consent's one request shows.
    closeBox = false;
    Refresh();
    ASSERT_TRUE(PumpUntil([&] { return agreements == 2; }));
    ASSERT_TRUE(ReceivedCount(kRisk, 1));
    EXPECT_EQ(Received(kCheck), 2u);
    EXPECT_EQ(BondSimReceived(m_Sim, kCheck)[0].body, R"({"customer_no":22})");
    EXPECT_TRUE(m_Panel->m_Started.empty());
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(ReTIKOTest, AListStillOutIsNotAskedAgainAndAnEmptyRefreshDoesNothing)
{
    Open("demo01", "Tickora#01");
    // No account has been set yet, so Refresh has nothing to ask for, and the panel's account
    // stays empty.
    Refresh();
    PumpEvents();
    EXPECT_EQ(m_Prompts, 0);
    EXPECT_EQ(m_Panel->GetParam(), "");

    Verify(kRegular);
    m_Sim.HoldNext(kList);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kList) == 1; }));
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_Started.size() == 5; }));
    Refresh();
    // The second check is the barrier: by its answer the second Refresh has done all it does.
    ASSERT_TRUE(ReceivedCount(kCheck, 2));
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_Started.size() == 10; }));
    EXPECT_EQ(Received(kList), 1u);
    EXPECT_EQ(m_Prompts, 0);
    m_Sim.Release(kList);
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->IsRefreshCycleRunning(); }));
    // Looked at again after the release: the Refresh made while the list was out was dropped, not
    // put off until the answer came.
    EXPECT_EQ(Received(kList), 1u);
    std::vector<std::string> twice = FiveFor(kRegular);
    // A second vector is needed because insert may not take its range from the vector it is
    // inserting into.
    const std::vector<std::string> again = FiveFor(kRegular);
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_EQ(m_Panel->m_Started, twice) << "every answer calls the starters; a list out is not asked again";
}

TEST_F(ReTIKOTest, AnotherAccountDropsTheFormersRequestsAndARefusedOneChangesNothing)
{
    Open("demo01", "Tickora#01");
    Verify(kRegular);
    Verify(kSyariah);
    // The order list is held so that a request of the first account is certain to be out when the
    // second one is set.
    m_Sim.HoldNext(kOrderList);
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kOrderList) == 1; }));

    m_Panel->SetParam(kSyariah);
    EXPECT_EQ(m_Panel->GetParam(), kSyariah);
    m_Sim.Release(kOrderList);
    // The held list was dropped, so the new account's answer asks for it again.
    ASSERT_TRUE(ReceivedCount(kOrderList, 2));
    ASSERT_TRUE(PumpUntil([&] { return m_Panel->m_Started.size() == 10; }));
    // The first five entries belong to kRegular; those from index 5 on must be the full set for
    // kSyariah, in order.
    EXPECT_EQ(std::vector<std::string>(m_Panel->m_Started.begin() + 5, m_Panel->m_Started.end()),
              FiveFor(kSyariah));

    // A wrong PIN for an account not yet verified: the panel keeps its account and asks nothing.
    m_Engine.SetPinValid(kRegular, 0);
    m_Capture.OnDialog(
        [this](wxDialog& dialog)
        {
            // The cast to a reference throws if another kind of dialog opens, so an unexpected one
            // cannot pass for the PIN prompt.
            auto& prompt = dynamic_cast<InputPinDlg&>(dialog);
            prompt.Show();
            PumpEvents();
            ++m_Prompts;
            prompt.m_PinText->SetValue("000000");
            // SetValue does not act as the Enter key, so the event that submits the PIN is sent by
            // hand.
            wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
            enter.SetEventObject(prompt.m_PinText);
            prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
            return prompt.GetReturnCode();
        });
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Invalid Pin");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Pin Status");
    EXPECT_EQ(m_Prompts, 1);
    EXPECT_EQ(m_Panel->GetParam(), kSyariah);
    // One check for each of the two accounts that were accepted; the refused PIN added none.
    EXPECT_EQ(Received(kCheck), 2u);
}

TEST_F(ReTIKOTest, ClosingWhileRequestsAreOutIsClean)
{
    Open("demo01", "Tickora#01");
    Verify(kRegular);
    m_Sim.HoldNext(kList);
    // The portfolio is asked for only after the check's answer, so waiting for both holds means
    // that the close falls in the middle of the account lists.
    m_Sim.HoldNext("/tk2/retiko/portfolio");
    m_Panel->SetParam(kRegular);
    ASSERT_TRUE(
        PumpUntil([&] { return m_Sim.Held(kList) == 1 && m_Sim.Held("/tk2/retiko/portfolio") == 1; }));
    m_Frame->Destroy();
    m_Frame = nullptr;
    PumpEvents();
    // The replies are let go only after the pump has deleted the panel, so they arrive with no
    // panel to receive them.
    m_Sim.Release(kList);
    m_Sim.Release("/tk2/retiko/portfolio");
    // This must follow the releases: joining waits for the request threads, and those would still
    // be waiting for their held replies.
    m_Engine.GetRequestJoiner().JoinAll();
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST(UserAgreementTest, LanjutkanEndsWithOkOnlyWhileTheBoxIsTicked)
{
    TempWorkDir workDir;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Fund", wxPoint(40, 40), wxSize(300, 200));
    frame->Show();
    {
        // The dialog lives on the stack with the frame as its parent. The block makes it go before
        // frame->Destroy(), which would otherwise delete a child that was never allocated with
        // new.
        UserAgreement agreement(frame, "Persetujuan");
        EXPECT_EQ(agreement.m_introText->GetLabel(),
                  "Sebelum melanjutkan ke halaman reksadana, silahkan Anda\nlengkapi formulir di halaman "
                  "berikutnya\n");
        EXPECT_EQ(agreement.m_agreeCheck->GetLabel(),
                  "Saya menyetujui syarat dan ketentuan yang berlaku terkait\ntransaksi reksadana");
        EXPECT_EQ(agreement.m_continueButton->GetLabel(), "Lanjutkan");
        EXPECT_FALSE(agreement.m_agreeCheck->IsChecked());
        // Show is used instead of ShowModal, which would not return until the dialog ended, so the
        // test can look at the controls between steps.
        agreement.Show();
        PumpEvents();
        EXPECT_FALSE(agreement.m_continueButton->IsEnabled());
        Tick(agreement, true);
        EXPECT_TRUE(agreement.m_continueButton->IsEnabled());
        Tick(agreement, false);
        EXPECT_FALSE(agreement.m_continueButton->IsEnabled());
        // Clicked while clear (as a keyboard could, past the disabled look): it stays.
        Continue(agreement);
        EXPECT_TRUE(agreement.IsShown());
        // A dialog's return code is 0 until something ends it, so this shows that the click was
        // ignored and did not end the dialog with some other code.
        EXPECT_EQ(agreement.GetReturnCode(), 0);
        Tick(agreement, true);
        EXPECT_TRUE(agreement.m_continueButton->IsEnabled());
        PumpEvents();
        SaveScreenshot(&agreement, "fund-user-agreement");
        Continue(agreement);
        EXPECT_FALSE(agreement.IsShown());
        EXPECT_EQ(agreement.GetReturnCode(), wxID_OK);
    }
    {
        // A fresh dialog is needed, since the first one already holds wxID_OK as its return code.
        // Closing it without consent must count as cancel.
        UserAgreement agreement(frame, "Persetujuan");
        agreement.Show();
        PumpEvents();
        agreement.Close();
        EXPECT_EQ(agreement.GetReturnCode(), wxID_CANCEL);
    }
    frame->Destroy();
    PumpEvents();
}
} // namespace retiko_test
