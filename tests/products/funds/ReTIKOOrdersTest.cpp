// The fund panel's questionnaire and orders against the simulated broker,
// on a real display: the risk questions a customer without an investor
// account answers after the agreement (a forward move refused on a page
// without an answer, Back always allowed, the account opened on Finish and
// its profile shown, nothing sent on Cancel), the questions that make no
// page, and what the order replies show and reload.
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "products/funds/QuestionaireWizard.h"
#include "products/funds/ReTIKO.h"
#include "products/funds/ReTIKORiskProfilePage.h"
#include "products/funds/UserAgreement.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/products/bonds/core/BondSimReceived.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "tests/support/TempWorkDir.h"
#include "ui/core/Utf8.h"

namespace retiko_orders_test
{
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

constexpr const char* kRegular = "0011D0001";
constexpr const char* kMargin = "0022M0003";
constexpr const char* kRisk = "/tk2/retiko/riskProfile";
constexpr const char* kCreate = "/tk2/retiko/createIFUA";
constexpr const char* kOrderList = "/tk2/retiko/orderList";
constexpr const char* kUnanswered = "Silakan pilih salah satu pilihan di bawah";

/// The panel, recording the order lists it asks for and counting the
/// questions' replies it has handled.
class OrderReTIKO : public ReTIKO
{
public:
    using ReTIKO::ProcessRedeem;
    using ReTIKO::ProcessSubscribe;
    using ReTIKO::ReTIKO;

    void RequestOrderList(const std::string& account) override
    {
        m_OrderLists.push_back(account);
        ReTIKO::RequestOrderList(account);
    }
    void ProcessRiskProfile(int status, const std::string& body) override
    {
        ReTIKO::ProcessRiskProfile(status, body);
        ++m_RiskReplies;
    }

    std::vector<std::string> m_OrderLists;
    /// The questions' replies handled so far.
    int m_RiskReplies = 0;
};

/// A button of the wizard (wxID_FORWARD, wxID_BACKWARD, wxID_CANCEL), clicked.
void Press(wxWizard& wizard, int id)
{
    auto* button = dynamic_cast<wxButton*>(wizard.FindWindow(id));
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

/// The option buttons of the question on `page`, the placeholder first.
std::vector<wxRadioButton*> Options(const wxWindow* page)
{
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
    ASSERT_LT(n + 1, options.size());
    options[n + 1]->SetValue(true);
}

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

class ReTIKOOrdersTest : public LoginSimFixture
{
protected:
    /// Logs `user` in and opens the panel.
    void Open(const char* user, const char* password)
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, user, password), 1);
        ASSERT_EQ(m_Engine.LoadAccList(), 1);
        m_Frame = new wxFrame(nullptr, wxID_ANY, "Reksadana", wxPoint(30, 30), wxSize(900, 420));
        m_Panel = new OrderReTIKO(m_Frame, m_Engine.GetServers(), m_Engine.GetSession(),
                                  m_Engine.GetAccounts(), m_Engine.GetRequestJoiner(), CommaLocale(),
                                  [] { return std::string("10.1.2.3"); });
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
        ASSERT_EQ(m_Engine.StorePin(kMargin, "135790"), 1);
        m_Capture.OnDialog(
            [this, wizard](wxDialog& dialog)
            {
                if (auto* agreement = dynamic_cast<UserAgreement*>(&dialog))
                {
                    ++m_Agreements;
                    Consent(*agreement);
                    return agreement->GetReturnCode();
                }
                auto& questions = dynamic_cast<QuestionaireWizard&>(dialog);
                ++m_Wizards;
                EXPECT_EQ(questions.GetParent(), m_Panel);
                questions.Show();
                PumpEvents();
                return wizard(questions);
            });
    }

    /// Chooses the account again, which asks the questions once more, and
    /// waits until their reply has been handled.
    bool AskQuestions()
    {
        const int handled = m_Panel->m_RiskReplies;
        m_Panel->SetParam(kMargin);
        return PumpUntil([&] { return m_Panel->m_RiskReplies > handled; });
    }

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
        m_Frame->Destroy();
        m_Frame = nullptr;
        PumpEvents();
        m_Engine.GetRequestJoiner().JoinAll();
    }

    std::size_t Received(const char* path) const { return BondSimReceived(m_Sim, path).size(); }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const MessageBoxCapture::Message& message : m_Capture.Messages())
            texts.push_back(message.text);
        return texts;
    }

    TempWorkDir m_Dir;
    MessageBoxCapture m_Capture;
    wxFrame* m_Frame = nullptr;
    OrderReTIKO* m_Panel = nullptr;
    int m_Agreements = 0;
    int m_Wizards = 0;
};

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
                if (question == nullptr)
                    return wxID_CANCEL;
                EXPECT_EQ(question->m_questionIdLabel->GetLabel(), ids[i]);
                EXPECT_EQ(question->GetClassInfo()->GetClassName(), wxString("ReTIKORiskProfilePage"));
                const std::vector<wxRadioButton*> options = Options(wizard.m_pages[i]);
                EXPECT_EQ(options.size(), 4u);
                EXPECT_EQ(options[0]->GetLabel(), "Saya belum memilih");
                EXPECT_TRUE(options[0]->GetValue());
                EXPECT_FALSE(options[0]->IsShown());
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
            EXPECT_EQ(Received(kCreate), 0u);
            Press(wizard, wxID_FORWARD);
            EXPECT_FALSE(wizard.IsShown());
            return wizard.GetReturnCode();
        });
    ASSERT_TRUE(AskQuestions());
    ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == 3; }));
    EXPECT_EQ(m_Capture.Messages()[2].text, "Profile Risiko Anda adalah Moderat");
    EXPECT_EQ(m_Capture.Messages()[2].caption, "Message");
    EXPECT_EQ(m_Capture.Messages()[2].parent, nullptr);
    EXPECT_EQ(m_Capture.Messages()[0].caption, "Message");
    ASSERT_EQ(Received(kCreate), 1u);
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

TEST_F(ReTIKOOrdersTest, CancelOrTheCloseBoxSendsNothing)
{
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
    CloseAndJoin();
    EXPECT_EQ(Received(kRisk), 2u);
    EXPECT_EQ(Received(kCreate), 0u);
    EXPECT_TRUE(m_Capture.Messages().empty());
}

TEST_F(ReTIKOOrdersTest, OnlyQuestionsWithAnIdATextAndAnOptionMakePages)
{
    std::vector<std::vector<std::string>> pages;
    OpenWithoutInvestorAccount(
        [&pages](QuestionaireWizard& wizard) -> int
        {
            pages.emplace_back();
            for (const wxWizardPageSimple* page : wizard.m_pages)
                pages.back().push_back(
                    Utf8(QuestionaireWizard::FindQuestion(page)->m_questionIdLabel->GetLabel()));
            if (wizard.m_pages.size() == 2)
            {
                EXPECT_EQ(wizard.m_pages[0]->GetNext(), wizard.m_pages[1]);
                EXPECT_EQ(wizard.m_pages[1]->GetPrev(), wizard.m_pages[0]);
                // One option: Finish waits for it.
                Choose(wizard, 0);
                Press(wizard, wxID_FORWARD);
                EXPECT_EQ(Options(wizard.GetCurrentPage()).size(), 2u);
                Press(wizard, wxID_FORWARD);
                EXPECT_TRUE(wizard.IsShown());
                Choose(wizard, 0);
            }
            return wxID_CANCEL;
        });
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
} // namespace retiko_orders_test
