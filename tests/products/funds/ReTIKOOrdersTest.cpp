// The fund panel's questionnaire and orders against the simulated broker,
// on a real display: the risk questions a customer without an investor
// account answers after the agreement (a forward move refused on a page
// without an answer, Back always allowed, the account opened on Finish and
// its profile shown, nothing sent on Cancel), the questions that make no
// page; and the buy, information and sell buttons of the product and
// holdings grids (the row shown, in the grid's sort and filter), the order
// each sends, what its reply shows and reloads, a fund gone from the list,
// a second confirmation while the first is out, and a PIN logged out.
#include <algorithm>
#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "products/funds/QuestionaireWizard.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/ReTIKOBuyDlg.h"
#include "products/funds/ReTIKOInfo.h"
#include "products/funds/ReTIKORiskProfilePage.h"
#include "products/funds/ReTIKOSellDlg.h"
#include "products/funds/UserAgreement.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomGrid.h"
#include "ui/InputPinDlg.h"
#include "ui/UltimateGrid.h"
#include "ui/core/Utf8.h"

namespace retiko_orders_test
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Accounts the tests store a PIN for and choose in the panel: kRegular under the demo01 login,
// kMargin under demo02.
constexpr const char* kRegular = "0011D0001";
constexpr const char* kMargin = "0022M0003";
// These paths name a request to the simulator both ways: to queue or hold its next reply, and to
// count or read what arrived. The string must therefore match the path the panel posts to exactly.
constexpr const char* kRisk = "/tk2/retiko/riskProfile";
constexpr const char* kCreate = "/tk2/retiko/createIFUA";
constexpr const char* kOrderList = "/tk2/retiko/orderList";
constexpr const char* kUnanswered = "Silakan pilih salah satu pilihan di bawah";
constexpr const char* kSubscribe = "/tk2/retiko/subscribeV2";
constexpr const char* kRedeem = "/tk2/retiko/redeemV2";
constexpr const char* kPortfolio = "/tk2/retiko/portfolio";
/// What ends every order body: the time of the order, in local time with its offset.
constexpr const char* kClientTime =
    R"("clientTime":"20[0-9][0-9]-[01][0-9]-[0-3][0-9]T[0-2][0-9]:[0-5][0-9]:[0-5][0-9][+-][0-9][0-9]:[0-9][0-9]"\})";

/// The panel, recording the order lists it asks for and counting the
/// questions' replies it has handled.
class OrderReTIKO : public ReTIKO
{
public:
    using ReTIKO::ProcessRedeem;
    using ReTIKO::ProcessSubscribe;
    using ReTIKO::ReTIKO;

    // Notes the account at the moment the list is asked for, not when its reply comes, then lets
    // the panel send the real request. A test can thus count reloads without waiting for the
    // network.
    void RequestOrderList(const std::string& account) override
    {
        m_OrderLists.push_back(account);
        ReTIKO::RequestOrderList(account);
    }
    void ProcessRiskProfile(int status, const std::string& body) override
    {
        // The panel's own handling runs first, wizard included, and only then is the reply
        // counted. AskQuestions waits for this count, so when it returns the dialog handler has
        // finished and m_Wizards can be read at once. Counting first would let it return too
        // early.
        ReTIKO::ProcessRiskProfile(status, body);
        ++m_RiskReplies;
    }

    // One entry per request, in the order asked, with repeats kept: a reload of the same account
    // adds another entry.
    std::vector<std::string> m_OrderLists;
    /// The questions' replies handled so far.
    int m_RiskReplies = 0;
};

/// A button of the wizard (wxID_FORWARD, wxID_BACKWARD, wxID_CANCEL), clicked.
void Press(wxWizard& wizard, int id)
{
    // The event is processed before Press returns, so the page change, the refusal or the closing
    // can be checked on the next line. On the last page the Finish button keeps the id
    // wxID_FORWARD, so the same call finishes the wizard.
    auto* button = dynamic_cast<wxButton*>(wizard.FindWindow(id));
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

/// The option buttons of the question on `page`, the placeholder first.
std::vector<wxRadioButton*> Options(const wxWindow* page)
{
    // Stays empty for a page that holds no question. Children come in the order they were created,
    // which is why the placeholder is at index 0 and the real answers start at 1.
    std::vector<wxRadioButton*> options;
    if (ReTIKORiskProfilePage* question = QuestionaireWizard::FindQuestion(page))
        for (wxWindow* child : question->GetChildren())
            if (auto* option = dynamic_cast<wxRadioButton*>(child))
                options.push_back(option);
    return options;
}

/// Chooses the `n`th option (placeholder not counted) of the page shown.
void Choose(wxWizard& wizard, std::size_t n)
{
    const std::vector<wxRadioButton*> options = Options(wizard.GetCurrentPage());
    // With a placeholder and three answers there are four buttons: n = 1 picks options[2], the
    // second answer, and n = 3 fails here because 4 is not below 4. SetValue clears the other
    // buttons of the group and sends no event, so the page must read the choice from the buttons
    // when Next is pressed.
    ASSERT_LT(n + 1, options.size());
    options[n + 1]->SetValue(true);
}

// Accepts the agreement as a customer would: the tick first, then the continue button. SetValue
// alone sends no event, so the checkbox event is sent by hand, with 1 as its checked state, for
// the dialog's handler to see it before the click.
void Consent(UserAgreement& agreement)
{
    agreement.m_agreeCheck->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, agreement.m_agreeCheck->GetId());
    tick.SetEventObject(agreement.m_agreeCheck);
    tick.SetInt(1);
    agreement.m_agreeCheck->GetEventHandler()->ProcessEvent(tick);
    wxCommandEvent click(wxEVT_BUTTON, agreement.m_continueButton->GetId());
    click.SetEventObject(agreement.m_continueButton);
    agreement.m_continueButton->GetEventHandler()->ProcessEvent(click);
}

// Runs the panel in a real frame against the login simulator. Open logs in and builds the panel;
// m_Capture records message boxes and passes every dialog to the handler given to OnDialog, whose
// return value stands for the customer's answer. Tests end with CloseAndJoin when they must prove
// that nothing more was sent.
class ReTIKOOrdersTest : public LoginSimFixture
{
protected:
    /// Logs `user` in and opens the panel.
    void Open(const char* user, const char* password)
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, user, password), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        // The frame owns the panel: destroying the frame destroys the panel with it, so m_Panel is
        // never deleted by hand.
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Reksadana", wxPoint(30, 30), wxSize(900, 420));
        // The panel shares the engine's request joiner, which is what lets CloseAndJoin wait for
        // its orders. m_Numbers has to be set before this point to take effect, and the callable
        // supplies the fixed address that the order bodies are later expected to carry as
        // clientIP.
        m_Panel =
            new OrderReTIKO(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
                            m_Engine.GetRequestJoiner(), m_Numbers, [] { return std::string("10.1.2.3"); });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_Panel, 1, wxEXPAND);
        m_Frame->SetSizer(sizer);
        m_Frame->Show();
        m_Frame->Layout();
        PumpEvents();
    }

    /// demo02, whose customer has no investor account, on its margin
    /// account: the agreement is consented to and each wizard goes to `wizard`.
    void OpenWithoutInvestorAccount(std::function<int(QuestionaireWizard&)> wizard)
    {
        Open("demo02", "Tickora#02");
        // Stored before the account is chosen, because the handler below knows only the agreement
        // and the wizard and has no answer for a PIN prompt.
        ASSERT_EQ(m_Engine.StorePin(kMargin, "135790"), 1);
        // The handler outlives this function, so `wizard` is captured by copy; a reference to the
        // parameter would dangle by the time the first dialog opens.
        m_Capture.OnDialog(
            [this, wizard](wxDialog& dialog)
            {
                if (auto* agreement = dynamic_cast<UserAgreement*>(&dialog))
                {
                    ++m_Agreements;
                    Consent(*agreement);
                    return agreement->GetReturnCode();
                }
                // A cast to a reference throws std::bad_cast for any other dialog, so an
                // unexpected one cannot pass for a wizard.
                auto& questions = dynamic_cast<QuestionaireWizard&>(dialog);
                ++m_Wizards;
                EXPECT_EQ(questions.GetParent(), m_Panel);
                // Shown and drawn before the test's part runs. The tests later read IsShown() to
                // tell whether Finish, Cancel or the close box ended the wizard, which means
                // something only if it was visible to begin with.
                questions.Show();
                PumpEvents();
                return wizard(questions);
            });
    }

    /// Chooses the account again, which asks the questions once more, and
    /// waits until their reply has been handled.
    bool AskQuestions()
    {
        // Read before SetParam, so that a reply handled at any moment afterwards raises the count
        // above it. Earlier replies in the same test do not satisfy the wait: with two already
        // handled, it waits for the third.
        const int handled = m_Panel->m_RiskReplies;
        m_Panel->SetParam(kMargin);
        return PumpUntil([&] { return m_Panel->m_RiskReplies > handled; });
    }

    // Cleans up after tests that left the panel open; after CloseAndJoin the frame is null and
    // only events are pumped. Destroy merely schedules a top-level window for deletion, so the
    // events have to run for the frame and its panel to go.
    void TearDown() override
    {
        if (m_Frame != nullptr)
            m_Frame->Destroy();
        PumpEvents();
    }

    /// Closes the panel and waits for every order it sent: what the
    /// simulator has received then is all it will.
    void CloseAndJoin()
    {
        // The order matters. The panel goes first, so it can start no further request; the pointer
        // is cleared so that TearDown does not destroy the frame twice; the events carry out the
        // deletion; then the requests already out are joined. m_Panel must not be used again until
        // Open makes another.
        m_Frame->Destroy();
        m_Frame = nullptr;
        PumpEvents();
        m_Engine.GetRequestJoiner().JoinAll();
    }

    // Counts requests that have reached the simulator, answered or not. A count of zero proves
    // nothing while a request may still be on its way, so tests that expect none call CloseAndJoin
    // or JoinAll first.
    std::size_t Received(const char* path) const { return BondSimReceived(m_Sim, path).size(); }

    // The texts in the order shown, over the whole test: messages are never cleared, so later
    // checks must reckon with earlier ones.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text);
        return texts;
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    /// The number format the panel is opened in.
    std::locale m_Numbers = CommaLocale();
    // Neither pointer owns its window in the C++ sense: wxWidgets deletes the frame after Destroy,
    // and the panel as its child. A null m_Frame means that no panel is open.
    wxFrame* m_Frame = nullptr;
    OrderReTIKO* m_Panel = nullptr;
    // How many agreements and wizards the handler of OpenWithoutInvestorAccount has been given.
    // One agreement with one wizard shows that consent leads straight on to the questions.
    int m_Agreements = 0;
    int m_Wizards = 0;
};

// Walks all three pages through each kind of move. Three messages result, in this order: Next
// refused on the first page, Finish refused on the last, and the profile after the account is
// opened.
TEST_F(ReTIKOOrdersTest, TheQuestionsAnsweredOpenTheInvestorAccountAndShowTheProfile)
{
    OpenWithoutInvestorAccount(
        [this](QuestionaireWizard& wizard) -> int
        {
            EXPECT_EQ(wizard.GetTitle(), "");
            EXPECT_EQ(wizard.m_pages.size(), 3u);
            const char* ids[] = {"1", "2", "3"};
            for (std::size_t i = 0; i < wizard.m_pages.size(); ++i)
            {
                const ReTIKORiskProfilePage* question = QuestionaireWizard::FindQuestion(wizard.m_pages[i]);
                EXPECT_NE(question, nullptr);
                // EXPECT_NE lets the code run on, and ASSERT_NE cannot be used in a lambda that
                // returns a value, so the null pointer is turned away here before it is
                // dereferenced.
                if (question == nullptr)
                    return wxID_CANCEL;
                EXPECT_EQ(question->m_questionIdLabel->GetLabel(), ids[i]);
                EXPECT_EQ(question->GetClassInfo()->GetClassName(), wxString("ReTIKORiskProfilePage"));
                const std::vector<wxRadioButton*> options = Options(wizard.m_pages[i]);
                // Three answers and the placeholder. The placeholder is selected but hidden: it
                // holds the group's selection until the customer picks something, so an unanswered
                // page shows no answer as chosen.
                EXPECT_EQ(options.size(), 4u);
                EXPECT_EQ(options[0]->GetLabel(), "Saya belum memilih");
                EXPECT_TRUE(options[0]->GetValue());
                EXPECT_FALSE(options[0]->IsShown());
                // The pages form a chain open at both ends: page 0 has no previous page and page 2
                // no next one, which is what makes forward on page 2 mean Finish.
                EXPECT_EQ(wizard.m_pages[i]->GetPrev(), i == 0 ? nullptr : wizard.m_pages[i - 1]);
                EXPECT_EQ(wizard.m_pages[i]->GetNext(), i == 2 ? nullptr : wizard.m_pages[i + 1]);
            }
            const ReTIKORiskProfilePage* first = QuestionaireWizard::FindQuestion(wizard.m_pages[0]);
            EXPECT_EQ(first->m_questionLabel->GetLabel(), "Berapa lama jangka waktu investasi Anda?");
            const std::vector<wxRadioButton*> options = Options(wizard.m_pages[0]);
            EXPECT_EQ(options[1]->GetLabel(), "< 1 tahun");
            EXPECT_EQ(options[3]->GetLabel(), "> 3 tahun");
            EXPECT_TRUE(options[1]->IsShown());
            EXPECT_FALSE(options[1]->GetValue());

            // Next without an answer stays; the page is shown again after the message.
            EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_pages[0]);
            Press(wizard, wxID_FORWARD);
            EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_pages[0]);
            EXPECT_EQ(Texts(), std::vector<std::string>{kUnanswered});
            Choose(wizard, 1);
            Press(wizard, wxID_FORWARD);
            EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_pages[1]);
            // Back from a page without an answer.
            Press(wizard, wxID_BACKWARD);
            EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_pages[0]);
            // The first page still has the answer given before, so this move passes without a
            // message. The count of two messages further down relies on it: had Back cleared the
            // answer, there would be three.
            Press(wizard, wxID_FORWARD);
            Choose(wizard, 1);
            Press(wizard, wxID_FORWARD);
            EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_pages[2]);
            // Finish without an answer is refused as Next is.
            Press(wizard, wxID_FORWARD);
            EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_pages[2]);
            EXPECT_EQ(m_Capture.Messages().size(), 2u);
            Choose(wizard, 1);
            PumpEvents();
            SaveScreenshot(&wizard, "fund-risk-profile");
            // Nothing may be sent while the pages are being answered; the request that opens the
            // account belongs to Finish alone.
            EXPECT_EQ(Received(kCreate), 0u);
            Press(wizard, wxID_FORWARD);
            EXPECT_FALSE(wizard.IsShown());
            return wizard.GetReturnCode();
        });
    ASSERT_TRUE(AskQuestions());
    // The wizard has closed by now, but the profile comes with the reply to the request it led to,
    // so the third message has to be waited for.
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 3; }));
    EXPECT_EQ(m_Capture.Messages()[2].text, "Profile Risiko Anda adalah Moderat");
    EXPECT_EQ(m_Capture.Messages()[2].caption, "Message");
    EXPECT_EQ(m_Capture.Messages()[2].parent, nullptr);
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    ASSERT_EQ(Received(kCreate), 1u);
    // Each value is the label of the chosen answer, not its position: choice 1 on the first page
    // is the second answer, "1-3 tahun". MatchesRegex must match the whole body, so an extra field
    // or another order of fields fails as well.
    EXPECT_THAT(BondSimReceived(m_Sim, kCreate)[0].body,
                MatchesRegex(R"(\{"customer_no":22,"agreed_to_terms":"20[0-9][0-9]-[01][0-9]-[0-3][0-9]T)"
                             R"([0-2][0-9]:[0-5][0-9]:[0-5][0-9][+-][0-9][0-9]:[0-9][0-9]",)"
                             R"("risk_profile":\[\{"question_id":"1","value":"1-3 tahun"\},)"
                             R"(\{"question_id":"2","value":"Pendapatan rutin"\},)"
                             R"(\{"question_id":"3","value":"Menunggu"\}\]\})"));
    EXPECT_EQ(m_Agreements, 1);
    EXPECT_EQ(m_Wizards, 1);
    // Nothing is reloaded: the account is looked at again when it is next chosen.
    EXPECT_TRUE(m_Panel->m_OrderLists.empty());
    EXPECT_EQ(Received("/tk2/retiko/checkIFUA"), 1u);
}

// Takes the first answer on every page; the last pass of the loop presses Finish. The status and
// the message of the refusal are joined into the one text shown.
TEST_F(ReTIKOOrdersTest, ARefusedOpeningShowsTheServicesReason)
{
    OpenWithoutInvestorAccount(
        [](QuestionaireWizard& wizard)
        {
            for (std::size_t page = 0; page < wizard.m_pages.size(); ++page)
            {
                Choose(wizard, 0);
                Press(wizard, wxID_FORWARD);
            }
            return wizard.GetReturnCode();
        });
    // Queued before the questions are asked, since the request goes out as soon as the wizard
    // finishes. It replaces one reply only.
    m_Sim.NextReply(kCreate, 400, R"({"status":400,"message":"Data profil risiko tidak lengkap"})");
    ASSERT_TRUE(AskQuestions());
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Error 400, Data profil risiko tidak lengkap"});
    EXPECT_EQ(Received(kCreate), 1u);
}

TEST_F(ReTIKOOrdersTest, CancelOrTheCloseBoxSendsNothing)
{
    // Captured by reference, so the same handler serves both rounds: false for the Cancel button
    // in the first, true for the close box in the second. In each, one question has been answered
    // already, so there is something that must be dropped.
    bool closeBox = false;
    OpenWithoutInvestorAccount(
        [&closeBox](QuestionaireWizard& wizard)
        {
            Choose(wizard, 0);
            Press(wizard, wxID_FORWARD);
            if (closeBox)
                wizard.Close();
            else
                Press(wizard, wxID_CANCEL);
            EXPECT_FALSE(wizard.IsShown());
            return wizard.GetReturnCode();
        });
    ASSERT_TRUE(AskQuestions());
    EXPECT_EQ(m_Wizards, 1);
    closeBox = true;
    ASSERT_TRUE(AskQuestions());
    EXPECT_EQ(m_Wizards, 2);
    // The counts below are final only once the panel is gone and its requests are joined; a stray
    // request to open the account would otherwise be missed.
    CloseAndJoin();
    EXPECT_EQ(Received(kRisk), 2u);
    EXPECT_EQ(Received(kCreate), 0u);
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(ReTIKOOrdersTest, OnlyQuestionsWithAnIdATextAndAnOptionMakePages)
{
    // One list of question ids for each wizard shown, so it tells how many there were as well as
    // which questions each one had.
    std::vector<std::vector<std::string>> pages;
    OpenWithoutInvestorAccount(
        [&pages](QuestionaireWizard& wizard) -> int
        {
            pages.emplace_back();
            for (const wxWizardPageSimple* page : wizard.m_pages)
                pages.back().push_back(
                    Utf8(QuestionaireWizard::FindQuestion(page)->m_questionIdLabel->GetLabel()));
            // Only the first queued reply gives two pages, A and C. The simulator's own three
            // questions, asked at the end, skip these steps and are merely recorded.
            if (wizard.m_pages.size() == 2)
            {
                EXPECT_EQ(wizard.m_pages[0]->GetNext(), wizard.m_pages[1]);
                EXPECT_EQ(wizard.m_pages[1]->GetPrev(), wizard.m_pages[0]);
                // One option: Finish waits for it.
                Choose(wizard, 0);
                Press(wizard, wxID_FORWARD);
                // The hidden placeholder and "R&D". The 5 in that question's options is not an
                // object with a label and makes no button.
                EXPECT_EQ(Options(wizard.GetCurrentPage()).size(), 2u);
                Press(wizard, wxID_FORWARD);
                EXPECT_TRUE(wizard.IsShown());
                Choose(wizard, 0);
            }
            // Cancelled although every page has an answer by now, so the test can later expect
            // that no account was opened.
            return wxID_CANCEL;
        });
    // The second question has an empty id and is left out, and the pages around it are linked to
    // each other directly.
    m_Sim.NextReply(kRisk, 200,
                    R"([{"id":"A","question":"Satu?","options":[{"label":"x"},{"label":"y"}]},)"
                    R"({"id":"","question":"Dua?","options":[{"label":"x"}]},)"
                    R"({"id":"C","question":"Tiga?","options":[5,{"label":"R&D"}]}])");
    ASSERT_TRUE(AskQuestions());
    EXPECT_EQ(m_Wizards, 1);
    EXPECT_THAT(pages, ElementsAre(ElementsAre("A", "C")));
    EXPECT_EQ(Texts(), std::vector<std::string>{kUnanswered});

    // None of these makes a wizard; only the one that does not parse says
    // so. Each is handled before the next is asked for.
    const char* replies[] = {"[]", R"({"id":"1","question":"Q","options":[{"label":"x"}]})",
                             R"([{"id":"1","question":"Q","options":[1,2]}])", "", "[{"};
    for (const char* reply : replies)
    {
        m_Sim.NextReply(kRisk, 200, reply);
        ASSERT_TRUE(AskQuestions()) << reply;
    }
    // One message is the refused Finish of the first wizard, so the five replies added exactly
    // one. Its text ends in a number that the pattern leaves open.
    ASSERT_EQ(m_Capture.Messages().size(), 2u);
    EXPECT_EQ(m_Wizards, 1);
    EXPECT_THAT(m_Capture.Messages()[1].text.c_str(), MatchesRegex("Process retiko Risk: [0-9]+"));
    EXPECT_EQ(m_Capture.Messages()[1].caption, "Message");
    // The service's questions again: the next wizard is theirs.
    ASSERT_TRUE(AskQuestions());
    EXPECT_THAT(pages, ElementsAre(ElementsAre("A", "C"), ElementsAre("1", "2", "3")));
    CloseAndJoin();
    EXPECT_EQ(Received(kCreate), 0u);
}
// Sends the click straight to the button's handlers, without moving the pointer or needing the
// focus. What the click leads to has happened when this returns.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

// The value is set first because SetValue sends no event; the event after it lets the dialog react
// to the tick, and finds the box already checked.
void Tick(wxCheckBox* box)
{
    box->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, box->GetId());
    tick.SetEventObject(box);
    tick.SetInt(1);
    box->GetEventHandler()->ProcessEvent(tick);
}

/// Types into a field and leaves it, as the dialogs read their fields.
void Leave(wxTextCtrl* field, const char* typed)
{
    // ChangeValue sends no text event, so the loss of focus sent next is what makes the dialog
    // take the new text in.
    field->ChangeValue(typed);
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
}

/// Buys `amount` from the account at `choice` as the customer would.
int Buy(ReTIKOBuyDlg& dialog, const char* amount, int choice = 0)
{
    // The steps follow the customer's order: account, amount, agreement, button. The amount is
    // left before the button is clicked, so the dialog has already read and, where needed,
    // adjusted it. The dialog's return code goes back to the panel as the answer.
    dialog.m_accountChoice->SetSelection(choice);
    Leave(dialog.m_amountText, amount);
    Tick(dialog.m_agreeCheck);
    Click(dialog.m_buyButton);
    return dialog.GetReturnCode();
}

// As Buy, but without a choice of account. The units typed are not necessarily the units sold: the
// dialog may lower them when the field is left, as with 80 typed against 50 free.
int Sell(ReTIKOSellDlg& dialog, const char* units)
{
    Leave(dialog.m_unitsText, units);
    Tick(dialog.m_agreeCheck);
    Click(dialog.m_sellButton);
    return dialog.GetReturnCode();
}

/// demo01's regular account, its products, holdings and bank accounts in;
/// the order dialogs go to the fixture's handlers.
class ReTIKOGridOrdersTest : public ReTIKOOrdersTest
{
protected:
    // Returns once everything an order needs has arrived, so a test can click at once. The
    // handlers m_OnInfo, m_OnBuy and m_OnSell are looked up when a dialog opens, so tests may set
    // or replace them after this call.
    void OpenAccount()
    {
        Open("demo01", "Tickora#01");
        ASSERT_EQ(m_Engine.StorePin(kRegular, "246810"), 1);
        m_Capture.OnDialog(
            [this](wxDialog& dialog) -> int
            {
                // Recorded before the kind of dialog is looked at, so PIN prompts appear in
                // m_Opened too. Tests that provoke one count by title instead of comparing the
                // whole list.
                m_Opened.push_back(Utf8(dialog.GetTitle()));
                if (dynamic_cast<InputPinDlg*>(&dialog) != nullptr)
                {
                    ++m_PinPrompts;
                    return wxID_CANCEL;
                }
                dialog.Show();
                PumpEvents();
                // A dialog whose handler is empty is answered with Cancel, so a test that sets
                // none sends no order by accident.
                if (auto* info = dynamic_cast<ReTIKOInfo*>(&dialog))
                    return m_OnInfo ? m_OnInfo(*info) : wxID_CANCEL;
                if (auto* buy = dynamic_cast<ReTIKOBuyDlg*>(&dialog))
                    return m_OnBuy ? m_OnBuy(*buy) : wxID_CANCEL;
                if (auto* sell = dynamic_cast<ReTIKOSellDlg*>(&dialog))
                    return m_OnSell ? m_OnSell(*sell) : wxID_CANCEL;
                ADD_FAILURE() << "unexpected dialog " << m_Opened.back();
                return wxID_CANCEL;
            });
        m_Panel->SetParam(kRegular);
        // The parts of the account come in separate replies, so each is checked. The balances and
        // the accounts for redemptions are not in the two grids, so their tables are asked
        // directly; clicking before they are filled would open a dialog without an account to
        // choose.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                return Products().GetNumberRows() == 8 && Holdings().GetNumberRows() > 0 &&
                       Rows(m_Panel->GetBankSaldoTable()) > 0 && Rows(m_Panel->GetRedeemAccountTable()) > 0 &&
                       !m_Panel->m_OrderLists.empty();
            }));
        // Taken after the wait, which includes the account's own order list; OrderListsAgain then
        // counts only what the orders cause.
        m_OrderLists = m_Panel->m_OrderLists.size();
    }

    // Counted under the table's lock, which is held until the value to return has been worked out.
    static int Rows(DataTable& table)
    {
        const DataTable::ScopedLock lock(table);
        return table.GetRowCount();
    }

    CustomGrid& Products() const { return *m_Panel->m_ReTIKOListGrid->GetGrid(); }
    CustomGrid& Holdings() const { return *m_Panel->m_ReTIKOPortfolioGrid->GetGrid(); }

    /// Clicks the cell under column `label` of the row of `grid` whose name is `name`.
    void ClickCell(CustomGrid& grid, const std::string& name, const std::string& label)
    {
        // The row is looked for again on each turn, because the grid may still be filling, sorting
        // or filtering. When the wait ends well, `row` holds the first row of that name as shown,
        // not its place in the table behind the grid.
        int row = -1;
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                for (row = 0; row < grid.GetNumberRows(); ++row)
                    if (Utf8(grid.GetCellValue(row, 1)) == name)
                        return true;
                return false;
            }))
            << name;
        int column = 0;
        // The column is found by its label, so the tests do not depend on where the buttons stand.
        // Without a match the loop stops at the number of columns and the check below reports the
        // label.
        while (column < grid.GetNumberCols() && Utf8(grid.GetColLabelValue(column)) != label)
            ++column;
        ASSERT_LT(column, grid.GetNumberCols()) << label;
        // CellToRect leaves out scrolling and the labels. The centre is therefore shifted by the
        // scroll position, then by the labels' width and height. An 80 by 20 cell at (160, 40),
        // unscrolled, with no row labels and a header 24 high, gives (200, 50) and then (200, 74).
        const wxRect cell = grid.CellToRect(row, column);
        const wxPoint centre =
            grid.CalcScrolledPosition(cell.GetTopLeft() + wxPoint(cell.width / 2, cell.height / 2)) +
            wxPoint(grid.GetRowLabelSize(), grid.GetColLabelSize());
        wxGridEvent click(grid.GetId(), wxEVT_GRID_CELL_LEFT_CLICK, &grid, row, column, centre.x, centre.y);
        // Handled before this returns, including any dialog it opens, so m_Opened can be compared
        // right after a click. The order itself goes out separately, and its reply has to be
        // waited for.
        grid.GetEventHandler()->ProcessEvent(click);
    }

    /// The order lists asked for since the account's own.
    std::size_t OrderListsAgain() const { return m_Panel->m_OrderLists.size() - m_OrderLists; }

    /// The body of the `n`th order received at `path`.
    std::string Body(const char* path, std::size_t n = 0) const
    {
        // An index past the end gives an empty text, so a missing order fails the comparison
        // instead of reading outside the vector.
        const std::vector<SimRequest> received = BondSimReceived(m_Sim, path);
        return n < received.size() ? received[n].body : std::string();
    }

    // Titles of all dialogs in the order they opened, over the whole test.
    std::vector<std::string> m_Opened;
    std::function<int(ReTIKOInfo&)> m_OnInfo;
    std::function<int(ReTIKOBuyDlg&)> m_OnBuy;
    std::function<int(ReTIKOSellDlg&)> m_OnSell;
    std::size_t m_OrderLists = 0;
    int m_PinPrompts = 0;
};

// Sorting and filtering make a shown row differ from its table row. The fund bought sits in shown
// row 1; a panel that used this 1 as a table index would order another fund, which the name, id
// and code checked here would reveal.
TEST_F(ReTIKOGridOrdersTest, BeliOnASortedFilteredListBuysTheFundShownAndARefusalIsTold)
{
    OpenAccount();
    // The Saham funds only, names descending: the second row shown is the
    // table's seventh.
    m_Panel->m_fundTypeCombo->SetStringSelection("Saham");
    // SetStringSelection changes the box without an event, so the choice is announced by hand for
    // the panel to apply the filter. The same event is used again further down with another text.
    wxCommandEvent choose(wxEVT_COMBOBOX, m_Panel->m_fundTypeCombo->GetId());
    choose.SetEventObject(m_Panel->m_fundTypeCombo);
    choose.SetString("Saham");
    m_Panel->m_fundTypeCombo->GetEventHandler()->ProcessEvent(choose);
    Products().SetSort(1, false);
    // Waits for both effects: two rows for the filter, and Nusantara above Infrastruktur for the
    // descending names.
    ASSERT_TRUE(PumpUntil(
        [&] {
            return Products().GetNumberRows() == 2 &&
                   Products().GetCellValue(0, 1) == "Tickora Saham Nusantara";
        }));
    m_OnBuy = [this](ReTIKOBuyDlg& dialog)
    {
        EXPECT_EQ(dialog.GetParent(), m_Panel);
        EXPECT_EQ(Utf8(dialog.m_fundNameText->GetLabel()), "Tickora Saham Infrastruktur");
        EXPECT_EQ(Utf8(dialog.m_balanceValue->GetLabel()), "Rp. 25,000,000");
        return Buy(dialog, "250000");
    };
    ClickCell(Products(), "Tickora Saham Infrastruktur", "Beli");
    EXPECT_EQ(m_Opened, std::vector<std::string>{"Pembelian"});
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Order Beli Terkirim");
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    EXPECT_EQ(m_Capture.Messages()[0].parent, nullptr);
    // The address's dots are escaped since the text is a pattern. The closing brace is part of
    // kClientTime, so the pattern covers the body to its end.
    EXPECT_THAT(
        Body(kSubscribe),
        MatchesRegex(std::string(R"(\{"tradingAcc":11,"customerId":"demo01","fundId":107,)"
                                 R"("fundsInvestCode":"TKR00RDSAH07","SourceBankAccNo":"001900110001",)"
                                 R"("clientSource":5,"clientIP":"10\.1\.2\.3","valueBuy":250000\.0,)"
                                 R"("clientNAV":874\.4402,)") +
                     kClientTime));
    EXPECT_EQ(OrderListsAgain(), 1u);
    EXPECT_EQ(m_Panel->m_OrderLists.back(), kRegular);

    // A fund without a "Beli" button still opens the dialog; the service refuses it.
    m_Panel->m_fundTypeCombo->SetStringSelection("All Fund Type");
    choose.SetString("All Fund Type");
    m_Panel->m_fundTypeCombo->GetEventHandler()->ProcessEvent(choose);
    m_OnBuy = [](ReTIKOBuyDlg& dialog)
    {
        return Buy(dialog, "2000000");
    };
    // With the filter lifted the fund is in the list again; ClickCell waits until its row appears.
    ClickCell(Products(), "ABC Terproteksi Seri 12", "Beli");
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Error 400, Produk tidak tersedia untuk pembelian");
    EXPECT_THAT(Body(kSubscribe, 1), HasSubstr(R"("fundId":105,"fundsInvestCode":"ABC00RDTRP05")"));
    // The order may have arrived for all the panel knows: the list is asked for again.
    EXPECT_EQ(OrderListsAgain(), 2u);

    // Other columns and the dialog closed without OK send nothing.
    m_OnBuy = nullptr;
    ClickCell(Products(), "Tickora Saham Nusantara", "Name");
    ClickCell(Products(), "Tickora Saham Nusantara", "Beli");
    EXPECT_EQ(m_Opened, (std::vector<std::string>{"Pembelian", "Pembelian", "Pembelian"}));
    CloseAndJoin();
    EXPECT_EQ(Received(kSubscribe), 2u);
}

TEST_F(ReTIKOGridOrdersTest, InfoShowsTheFundAndItsBeliBuysIt)
{
    // The inception date is checked for an English-style month name of plain letters, so the
    // language of the machine must not decide it.
    std::setlocale(LC_TIME, "C");
    OpenAccount();
    int infos = 0;
    // The first time the window is closed, the second time its buy button is pressed. The purchase
    // dialog is not opened inside this handler: the panel opens it after the return code comes
    // back, as the order of the titles shows.
    m_OnInfo = [&infos](ReTIKOInfo& info)
    {
        EXPECT_EQ(info.GetParent(), nullptr);
        EXPECT_EQ(Utf8(info.m_fundNameText->GetLabel()), "Tickora Saham Nusantara");
        EXPECT_EQ(Utf8(info.m_minSubscriptionValue->GetLabel()), "Rp.100,000");
        EXPECT_EQ(Utf8(info.m_custodianValue->GetLabel()), "BANK KUSTODIAN NUSANTARA");
        EXPECT_THAT(Utf8(info.m_feeBuyValue->GetLabel()), MatchesRegex("[0-9]+\\.[0-9][0-9]%"));
        EXPECT_THAT(Utf8(info.m_inceptionValue->GetLabel()),
                    MatchesRegex("[0-3][0-9] [A-Z][a-z]+ 20[0-9][0-9]"));
        if (++infos == 1)
        {
            info.Close();
            return info.GetReturnCode();
        }
        Click(info.m_buyButton);
        return info.GetReturnCode();
    };
    m_OnBuy = [](ReTIKOBuyDlg& dialog)
    {
        return Buy(dialog, "150000");
    };
    ClickCell(Products(), "Tickora Saham Nusantara", "Info");
    EXPECT_EQ(m_Opened, std::vector<std::string>{"Fund Info"}) << "its close box opens nothing";
    ClickCell(Products(), "Tickora Saham Nusantara", "Info");
    EXPECT_EQ(m_Opened, (std::vector<std::string>{"Fund Info", "Fund Info", "Pembelian"}));
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Order Beli Terkirim");
    EXPECT_THAT(Body(kSubscribe), HasSubstr(R"("fundId":101,"fundsInvestCode":"TKR00RDSAH01")"));
    EXPECT_THAT(Body(kSubscribe), HasSubstr(R"("valueBuy":150000.0,"clientNAV":1523.4567,)"));
}

TEST_F(ReTIKOGridOrdersTest, AHoldingIsBoughtWithoutItsIdAndSoldUpToItsFreeUnits)
{
    // One holding with 20 units on sale and 30 offered, one of a fund no longer on offer.
    const std::string holding =
        R"({"fundId":%d,"imId":7,"fundType":1,"fundSInvestCode":"%s","fundName":"%s","imName":"PT Tickora",)"
        R"("marketPriceDate":"2026-12-18T00:00:00","avgPrice":1400.0,"marketPrice":1523.4567,"free":100.0,)"
        R"("custody":100.0,"profitLoss":0.0,"runningNominal":140000.0,"runningUnit":100.0,"unrealized":0.0,)"
        R"("buy":0.0,"bid":0.0,"sell":20.0,"offer":30.0})";
    const auto row = [&holding](int id, const char* code, const char* name)
    {
        return wxString::Format(wxString::FromUTF8(holding), id, code, name).utf8_string();
    };
    // Once for the account, once more after each of the two orders.
    for (int fetch = 0; fetch < 3; ++fetch)
        m_Sim.NextReply(kPortfolio, 200,
                        "[" + row(101, "TKR00RDSAH01", "Tickora Saham Nusantara") + "," +
                            row(999, "XYZ00RDHLG99", "Dana Yang Hilang") + "]");
    // Opened only after the replies are queued, since the first of them answers the request made
    // on opening.
    OpenAccount();
    m_OnBuy = [](ReTIKOBuyDlg& dialog)
    {
        EXPECT_EQ(Utf8(dialog.m_fundNameText->GetLabel()), "Tickora Saham Nusantara");
        return Buy(dialog, "300000");
    };
    ClickCell(Holdings(), "Tickora Saham Nusantara", "Beli");
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(m_Capture.Messages()[0].text, "Order Beli Terkirim");
    // Compared with an order from the product list, the body has no fundId between the customer
    // and the fund's code. The price comes from the holding's marketPrice.
    EXPECT_THAT(
        Body(kSubscribe),
        MatchesRegex(std::string(R"(\{"tradingAcc":11,"customerId":"demo01",)"
                                 R"("fundsInvestCode":"TKR00RDSAH01","SourceBankAccNo":"001900110001",)"
                                 R"("clientSource":5,"clientIP":"10\.1\.2\.3","valueBuy":300000\.0,)"
                                 R"("clientNAV":1523\.4567,)") +
                     kClientTime));

    m_OnSell = [this](ReTIKOSellDlg& dialog)
    {
        EXPECT_EQ(dialog.GetParent(), m_Panel);
        // The 50 units worked out from the holding, with four decimals. The 80 typed next is more
        // than that, and the order below carries 50.0.
        EXPECT_EQ(Utf8(dialog.m_unitsOwnedValue->GetLabel()), "50.0000");
        return Sell(dialog, "80");
    };
    ClickCell(Holdings(), "Tickora Saham Nusantara", "Jual");
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    // 50 units at this NAV are under the service's minimum sale.
    EXPECT_EQ(m_Capture.Messages()[1].text, "Error 400, Minimal penjualan Rp. 100000");
    // 50 units at 1523.4567 come to about 76,173, below the 100,000 of the refusal. The request is
    // still sent, as the minimum is left to the service. isSellAllUnit is false, since 50 of the
    // 100 units stay.
    EXPECT_THAT(
        Body(kRedeem),
        MatchesRegex(std::string(R"(\{"tradingAcc":11,"customerId":"demo01","fundCode":"TKR00RDSAH01",)"
                                 R"("DestBankAccNo":"1230004567","clientSource":5,"clientIP":"10\.1\.2\.3",)"
                                 R"("unitToRedeem":50\.0,"isSellAllUnit":false,"clientNAV":1523\.4567,)") +
                     kClientTime));

    // The list no longer offers this fund: neither button opens anything.
    ClickCell(Holdings(), "Dana Yang Hilang", "Beli");
    // Fund 999 is in the holdings but not among the products, so its row can be clicked and yet
    // leads to no dialog.
    ClickCell(Holdings(), "Dana Yang Hilang", "Jual");
    EXPECT_EQ(m_Opened, (std::vector<std::string>{"Pembelian", "Penjualan"}));
    CloseAndJoin();
    EXPECT_EQ(Received(kSubscribe), 1u);
    EXPECT_EQ(Received(kRedeem), 1u);
}

TEST_F(ReTIKOGridOrdersTest, ASecondConfirmationWhileTheFirstIsOutAndALoggedOutPinSendNothing)
{
    OpenAccount();
    m_OnBuy = [](ReTIKOBuyDlg& dialog)
    {
        return Buy(dialog, "250000");
    };
    // Holds the reply back, so the first order stays unfinished for as long as the test needs. The
    // wait for Held makes sure it has reached the simulator before the second click.
    m_Sim.HoldNext(kSubscribe);
    ClickCell(Products(), "Tickora Saham Nusantara", "Beli");
    ASSERT_TRUE(PumpUntil([&] { return m_Sim.Held(kSubscribe) == 1; }));
    ClickCell(Products(), "Tickora Saham Nusantara", "Beli");
    // The second dialog does open and is confirmed; the refusal comes only then, when its order
    // would be sent.
    EXPECT_EQ(m_Opened.size(), 2u);
    // A confirmation that cannot go is told so, and goes nowhere.
    EXPECT_EQ(Texts(), std::vector<std::string>{"The previous order is still being sent"});
    m_Sim.Release(kSubscribe);
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"The previous order is still being sent", "Order Beli Terkirim"}));

    // Everything free is sold: 1250.5 free, of which 20 on sale and 30 offered.
    m_OnSell = [](ReTIKOSellDlg& dialog)
    {
        EXPECT_EQ(Utf8(dialog.m_unitsOwnedValue->GetLabel()), "1,200.5000");
        Click(dialog.m_percent100Button);
        Tick(dialog.m_agreeCheck);
        Click(dialog.m_sellButton);
        return dialog.GetReturnCode();
    };
    ClickCell(Holdings(), "Tickora Saham Nusantara", "Jual");
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 3; }));
    EXPECT_EQ(m_Capture.Messages()[2].text, "Order Jual Terkirim");
    // The number is sent without the grouping comma of the label. The flag is false because 50 of
    // the 1250.5 units are on sale or offered and are not part of the order.
    EXPECT_THAT(Body(kRedeem), HasSubstr(R"("unitToRedeem":1200.5,"isSellAllUnit":false,)"));
    // One for the purchase that went out and one for the sale; the purchase that was turned away
    // reloads nothing.
    EXPECT_EQ(OrderListsAgain(), 2u);

    // "Logout PIN": the PIN is asked for again and no order dialog opens.
    m_Engine.ClearPinValid();
    ClickCell(Products(), "Tickora Saham Nusantara", "Beli");
    ASSERT_TRUE(PumpUntil([&] { return m_PinPrompts == 1; }));
    ClickCell(Holdings(), "Tickora Saham Nusantara", "Jual");
    ASSERT_TRUE(PumpUntil([&] { return m_PinPrompts == 2; }));
    // Both purchases are from before the PIN was cleared. The PIN prompts are in the same list,
    // hence the count by title.
    EXPECT_EQ(std::count(m_Opened.begin(), m_Opened.end(), "Pembelian"), 2);
    EXPECT_EQ(std::count(m_Opened.begin(), m_Opened.end(), "Penjualan"), 1);
    CloseAndJoin();
    EXPECT_EQ(Received(kSubscribe), 1u);
    EXPECT_EQ(Received(kRedeem), 1u);
}
TEST_F(ReTIKOGridOrdersTest, TheAmountAndTheUnitsTypedKeyByKeyAreTheOnesSent)
{
    using typed_numbers::TypedCase;
    struct Case
    {
        TypedCase typed;
        /// A purchase's amount, else a redemption's units.
        bool buy;
    };
    // The two formats mirror each other: in "id" the point groups and the comma marks decimals, in
    // "en" the reverse. So "250.000" is 250000.0 in the first, while "150000.5" is refused there,
    // as a single digit after a grouping mark is no number. No value to send means a refusal. Rows
    // of one format stand together, so the panel is opened only twice.
    const Case cases[] = {
        {{"id", "250.000", "250000.0"}, true}, {{"id", "150000.5", std::nullopt}, true},
        {{"id", "40,5", "40.5"}, false},       {{"id", "100.5", std::nullopt}, false},
        {{"en", "250,000", "250000.0"}, true}, {{"en", "150000,5", std::nullopt}, true},
        {{"en", "40.5", "40.5"}, false},       {{"en", "100,5", std::nullopt}, false},
    };
    std::string format;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c.typed));
        // `format` starts empty, so the first case opens the panel; the fifth, where "id" turns to
        // "en", closes it and opens another. The format must be in m_Numbers before OpenAccount,
        // which hands it to the new panel.
        if (format != c.typed.format)
        {
            if (m_Frame != nullptr)
                CloseAndJoin();
            format = c.typed.format;
            m_Numbers = typed_numbers::NumberFormat(format);
            OpenAccount();
        }
        const char* path = c.buy ? kSubscribe : kRedeem;
        // Requests and messages add up over the cases, so each case works from the counts at its
        // start. With two purchases received before, the new one is Body(path, 2).
        const std::size_t before = Received(path);
        const std::size_t told = m_Capture.Messages().size();
        // One course for both dialogs, with real pointer and key input. The send button is enabled
        // by the agreement, so the tick comes first and is waited for; the amount is typed after
        // it.
        const auto type = [&](DialogBase& dialog, wxCheckBox& agree, wxTextCtrl& field, wxWindow& send)
        {
            EXPECT_TRUE(ShowOnScreen(dialog));
            CustomerInput::Click(agree);
            EXPECT_TRUE(PumpUntil([&] { return send.IsEnabled(); }));
            EXPECT_TRUE(typed_numbers::TypeAndLeave(field, c.typed.keys));
            CustomerInput::Click(send);
            if (c.typed.sent)
            {
                EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }));
            }
            else
            {
                EXPECT_TRUE(
                    PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.typed.keys); }));
                EXPECT_EQ(field.GetValue(), c.typed.keys) << "what was typed stays";
            }
            // After a refusal the dialog is still open, so it is hidden here before the next case.
            // Any return code but OK is handed on as Cancel, so a refused entry cannot lead to an
            // order.
            dialog.Hide();
            return dialog.GetReturnCode() == wxID_OK ? static_cast<int>(wxID_OK)
                                                     : static_cast<int>(wxID_CANCEL);
        };
        // Set again in each pass, because the handlers refer to `type`, `c` and `told`, which live
        // for one pass only.
        m_OnBuy = [&](ReTIKOBuyDlg& dialog)
        {
            return type(dialog, *dialog.m_agreeCheck, *dialog.m_amountText, *dialog.m_buyButton);
        };
        m_OnSell = [&](ReTIKOSellDlg& dialog)
        {
            return type(dialog, *dialog.m_agreeCheck, *dialog.m_unitsText, *dialog.m_sellButton);
        };
        if (c.buy)
            ClickCell(Products(), "Tickora Saham Nusantara", "Beli");
        else
            ClickCell(Holdings(), "Tickora Saham Nusantara", "Jual");
        if (c.typed.sent)
        {
            // Waits for the request to arrive, not for the message about its reply, as the value
            // sent is all this test compares.
            ASSERT_TRUE(PumpUntil([&] { return Received(path) > before; }));
            EXPECT_EQ(typed_numbers::SentValue(Body(path, before), c.buy ? "valueBuy" : "unitToRedeem"),
                      c.typed.sent);
            continue;
        }
        // The dialog was closed: its order, had it gone, is joined here.
        m_Engine.GetRequestJoiner().JoinAll();
        EXPECT_EQ(Received(path), before);
    }
}

TEST_F(ReTIKOGridOrdersTest, OnlyAnAmountTheDialogShowsGoesOutAndAllOfAHoldingIsSoldExactly)
{
    // A holding of more decimals than the units field shows, for the
    // account and again after the purchase.
    for (int fetch = 0; fetch < 2; ++fetch)
        m_Sim.NextReply(
            kPortfolio, 200,
            R"([{"fundId":101,"imId":7,"fundType":1,"fundSInvestCode":"TKR00RDSAH01",)"
            R"("fundName":"Tickora Saham Nusantara","imName":"PT Tickora","marketPriceDate":"2026-12-18T00:00:00",)"
            R"("avgPrice":1400.0,"marketPrice":1523.4567,"free":100.12344,"custody":100.12344,"profitLoss":0.0,)"
            R"("runningNominal":140000.0,"runningUnit":100.12344,"unrealized":0.0,"buy":0.0,"bid":0.0,)"
            R"("sell":0.0,"offer":0.0}])");
    // The queued holdings must be in place before the panel opens, as its first request takes one
    // of them.
    OpenAccount();
    std::vector<std::string> seen;
    m_OnBuy = [&](ReTIKOBuyDlg& dialog)
    {
        // The agreement ticked, 50000 typed under a minimum of 100,000, Enter.
        CustomerInput::Click(*dialog.m_agreeCheck);
        EXPECT_TRUE(PumpUntil([&] { return dialog.m_buyButton->IsEnabled(); }));
        EXPECT_TRUE(CustomerInput::Type(*dialog.m_amountText, "50000"));
        CustomerInput::Press(WXK_RETURN);
        EXPECT_TRUE(PumpUntil([&] { return dialog.m_amountText->GetValue() == "Rp. 100,000"; }));
        // Gives a wrongly sent order or a closing dialog time to show before the state is noted;
        // checking at once could pass too early.
        PumpEvents(10);
        // Noted here and compared after the purchase: the dialog was still open and no order had
        // been received when Enter had been handled.
        seen.push_back(dialog.IsShown() ? "open" : "closed");
        seen.push_back(std::to_string(Received(kSubscribe)));
        CustomerInput::Click(*dialog.m_buyButton);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }));
        return dialog.GetReturnCode();
    };
    ClickCell(Products(), "Tickora Saham Nusantara", "Beli");
    ASSERT_TRUE(PumpUntil([&] { return !m_Capture.Messages().empty(); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "0"}));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Order Beli Terkirim"});
    EXPECT_THAT(Body(kSubscribe), HasSubstr(R"("valueBuy":100000.0,"clientNAV":1523.4567,)"));

    m_OnSell = [](ReTIKOSellDlg& dialog)
    {
        // The holding of 100.12344 units is shown with four decimals, both here and in the field
        // after the 100% button. The order must still carry 100.12344 and the flag for selling
        // everything: an amount read back from the field would leave 0.00004 units behind.
        EXPECT_EQ(Utf8(dialog.m_unitsOwnedValue->GetLabel()), "100.1234");
        CustomerInput::Click(*dialog.m_agreeCheck);
        EXPECT_TRUE(PumpUntil([&] { return dialog.m_sellButton->IsEnabled(); }));
        CustomerInput::Click(*dialog.m_percent100Button);
        EXPECT_TRUE(PumpUntil([&] { return dialog.m_unitsText->GetValue() == "100.1234"; }));
        CustomerInput::Click(*dialog.m_sellButton);
        EXPECT_TRUE(PumpUntil([&] { return !dialog.IsShown(); }));
        return dialog.GetReturnCode();
    };
    ClickCell(Holdings(), "Tickora Saham Nusantara", "Jual");
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 2; }));
    EXPECT_EQ(m_Capture.Messages()[1].text, "Order Jual Terkirim");
    EXPECT_THAT(Body(kRedeem), HasSubstr(R"("unitToRedeem":100.12344,"isSellAllUnit":true,)"));
    // Waits for any late request, so that the one purchase and the one sale counted below are all
    // there were.
    CloseAndJoin();
    EXPECT_EQ(Received(kSubscribe), 1u);
    EXPECT_EQ(Received(kRedeem), 1u);
}
} // namespace retiko_orders_test
