// The cash withdrawal dialog on a real display against the simulated broker:
// the PIN gate, the default bank and cash filling the fields, the amount in
// words, and submits that are accepted, rejected, failing or refused at the PIN.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/accountdata/AccountData.h"
#include "panels/account/CashWithdrawDialog.h"
#include "panels/account/core/AmountToWords.h"
#include "tables/DataTable.h"
#include "tests/panels/account/WithdrawalGuiFixture.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/CustomerInput.h"
#include "tests/support/TypedNumbers.h"
#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/core/NumberText.h"

namespace cash_withdraw_dialog_test
{
// Drives the dialog through its own controls and handlers, then judges it by the messages captured
// and the requests the simulated broker received. The dialog is shown without a modal loop, so the
// tests can pump events themselves and read its return code afterwards.
class CashWithdrawDialogTest : public WithdrawalGuiFixture
{
protected:
    void SetUp() override
    {
        // The start date is fixed at 14 December 2026 so that the pay date can be checked against
        // the day after it. The address is the one expected back as clientIp, and the callback
        // counts accepted requests.
        m_Dialog = std::make_unique<CashWithdrawDialog>(nullptr, m_Engine.GetServers(), m_Engine.GetSession(),
                                                        m_Engine.GetAccounts(), m_Engine.GetAccountData(),
                                                        m_Numbers, wxDateTime(14, wxDateTime::Dec, 2026),
                                                        "10.1.2.3", [this] { ++m_Accepted; });
        m_Dialog->Show();
        PumpEvents();
    }

    void TearDown() override
    {
        // The dialog goes while the engine whose objects it was given still stands, and the events
        // left in the queue run before the fixture itself is taken down.
        m_Dialog.reset();
        PumpEvents();
    }

    /// Selects `account` through the PIN prompt and waits for its bank and cash.
    void Apply(const std::string& account)
    {
        // The answer has to be ready before the account is selected, because the selection is what
        // raises the PIN prompt.
        AnswerPins(Pin);
        m_Dialog->SelectAccount(account);
        // The account's name alone is not enough to wait for: until the dialog stops being busy,
        // its bank and cash may still be on their way. A failed ASSERT leaves this helper, not the
        // test that called it.
        ASSERT_TRUE(PumpUntil([&] { return m_Dialog->GetAccount() == account && !m_Dialog->IsBusy(); }));
    }

    // Fills in the PIN and the amount, submits, and returns once a new message has been shown and
    // the dialog is idle. It suits outcomes that end in a message, accepted or not.
    void Submit(const std::string& amount, const std::string& pin = Pin)
    {
        m_Dialog->m_PinText->ChangeValue(pin);
        m_Dialog->m_AmountText->ChangeValue(amount);
        // ChangeValue moves no focus, so leaving the field is played by hand. That is the moment
        // the dialog regroups the amount and writes its words, and a submit whose words do not
        // match the amount is stopped.
        wxFocusEvent leave(wxEVT_KILL_FOCUS, m_Dialog->m_AmountText->GetId());
        m_Dialog->m_AmountText->GetEventHandler()->ProcessEvent(leave);
        // Counted before the click, since a test may submit several times and the messages add up.
        const std::size_t shown = m_Capture.Messages().size();
        wxCommandEvent click(wxEVT_BUTTON, CashWithdrawDialogUI::SubmitId);
        // The handler is called directly, so it also runs while the button is disabled, and the
        // dialog's own checks are what the test sees.
        m_Dialog->OnSubmit(click);
        ASSERT_TRUE(MessagesShown(shown + 1));
        ASSERT_TRUE(PumpUntil([&] { return !m_Dialog->IsBusy(); }));
    }

    std::string Label(const wxStaticText* text) const { return text->GetLabel().utf8_string(); }

    // Groups with a comma and uses a dot for decimals. It is also what the expected amounts are
    // formatted with, so the dialog and the test have to share it.
    const std::locale& m_Numbers = CommaLocale();
    std::unique_ptr<CashWithdrawDialog> m_Dialog;
    // How often the dialog reported an accepted request. It starts at 0 in each test because
    // GoogleTest builds a new fixture object for each.
    int m_Accepted = 0;
};

TEST_F(CashWithdrawDialogTest, OpensEmptyWithTheNoticesAsTheyStandAndSubmitOff)
{
    EXPECT_EQ(m_Dialog->GetTitle(), "Cash Withdraw");
    EXPECT_EQ(m_Dialog->m_AmountText->GetValue(), "0");
    for (const wxStaticText* value :
         {m_Dialog->m_NameValue, m_Dialog->m_EmailValue, m_Dialog->m_InvestorValue, m_Dialog->m_BankValue,
          m_Dialog->m_BankNameValue, m_Dialog->m_HolderValue})
        EXPECT_EQ(Label(value), "");
    EXPECT_EQ(Label(m_Dialog->m_IndonesianNotice), CashWithdrawDialogUI::IndonesianNotice);
    // Comparing with the constant alone would pass if the line break were lost from both, so the
    // break inside the sentence is looked for separately.
    EXPECT_NE(Label(m_Dialog->m_IndonesianNotice).find("Permohonan \npenarikan"), std::string::npos);
    EXPECT_EQ(Label(m_Dialog->m_EnglishNotice), CashWithdrawDialogUI::EnglishNotice);
    EXPECT_NE(Label(m_Dialog->m_EnglishNotice).find("must\nbe received"), std::string::npos);
    EXPECT_FALSE(m_Dialog->m_SubmitButton->IsEnabled());
    // One day: the day after the main window's start.
    EXPECT_EQ(m_Dialog->m_PayDate->GetValue(), wxDateTime(15, wxDateTime::Dec, 2026));

    // Without an account nothing is sent.
    m_Dialog->m_PinText->ChangeValue(Pin);
    wxCommandEvent click(wxEVT_BUTTON, CashWithdrawDialogUI::SubmitId);
    m_Dialog->OnSubmit(click);
    // No events are pumped after the call, so the message has to come from within OnSubmit itself.
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(LastMessage().text, "Please Fill the required fields!!");
    EXPECT_EQ(LastMessage().caption, "Error Withdrawing");
    // The PIN is filled in, yet it is not sent: the required fields are checked before the PIN
    // goes to the broker.
    EXPECT_EQ(Sent("storePin"), 0u);
}

TEST_F(CashWithdrawDialogTest, TheDefaultBankAndTheCashFillTheFieldsAndMaxCashWritesTheWords)
{
    Apply(Regular);
    EXPECT_EQ(Label(m_Dialog->m_NameValue), "0011D0001 - BUDI SANTOSO");
    EXPECT_EQ(Label(m_Dialog->m_EmailValue), "budi.santoso@example.co.id");
    EXPECT_EQ(Label(m_Dialog->m_BankValue), "872000110001");
    EXPECT_EQ(Label(m_Dialog->m_BankNameValue), "BANK CENTRAL ASIA");
    EXPECT_EQ(Label(m_Dialog->m_HolderValue), "BUDI SANTOSO");
    EXPECT_EQ(Label(m_Dialog->m_InvestorValue), "001900110001");
    EXPECT_TRUE(m_Dialog->m_SubmitButton->IsEnabled());
    EXPECT_EQ(m_Dialog->m_AccountCombo->GetValue(), Regular);

    // The pay day the broker names, as the one day of the picker.
    std::string digits;
    {
        DataTable& cash = m_Engine.GetAccountData().GetWithdrawableCashTable();
        // The table is read under its lock, and the inner scope releases it as soon as the date
        // has been copied into `digits`, before the dialog is asked for its own.
        DataTable::ScopedLock lock(cash);
        cash.FindRowByInt(1)->GetString(1, digits);
    }
    EXPECT_EQ(m_Dialog->m_PayDate->GetValue().Format("%Y%m%d").utf8_string(), digits);

    const double cash = m_Dialog->GetWithdrawableCash();
    // The amount field opens with "0", so with no cash the check of the amount could pass without
    // the button having done anything.
    ASSERT_GT(cash, 0);
    wxCommandEvent max(wxEVT_BUTTON, m_Dialog->m_MaxCashButton->GetId());
    m_Dialog->m_MaxCashButton->GetEventHandler()->ProcessEvent(max);
    EXPECT_EQ(m_Dialog->m_AmountText->GetValue().utf8_string(), FormatNumber(m_Numbers, 0, cash));
    EXPECT_EQ(m_Dialog->m_WordsText->GetValue().utf8_string(), AmountToWords(cash));

    // Leaving the amount: the whole rupiah the request will carry in words;
    // the figures are grouped only when that names the number typed, and a
    // text that does not read stays as typed with no words.
    for (const auto& [typed, shown, words] :
         {std::tuple{"1500000", "1,500,000", "Satu Juta Lima Ratus Ribu"},
          std::tuple{"1500000.4", "1500000.4", "Satu Juta Lima Ratus Ribu"},
          std::tuple{"1500000.6", "1500000.6", "Satu Juta Lima Ratus Ribu Satu"},
          std::tuple{"1500000,4", "1500000,4", ""}})
    {
        // The rows share one dialog, so the words of the row before are still there. The last row
        // expects them to be cleared: with this format "1500000,4" is not a number, as a comma has
        // to be followed by a group of three digits.
        m_Dialog->m_AmountText->ChangeValue(typed);
        wxFocusEvent leave(wxEVT_KILL_FOCUS, m_Dialog->m_AmountText->GetId());
        m_Dialog->m_AmountText->GetEventHandler()->ProcessEvent(leave);
        EXPECT_EQ(m_Dialog->m_AmountText->GetValue(), shown);
        EXPECT_EQ(m_Dialog->m_WordsText->GetValue(), words);
    }

    // Another account without a default bank keeps none of the first one's.
    m_Sim.NextReply("viewBankAccount", 200, "[\"555\",\"X\",\"BANK Y\",\"BR\",\"0\",\"R\"]\n");
    Apply(Syariah);
    EXPECT_EQ(Label(m_Dialog->m_BankValue), "");
    EXPECT_EQ(Label(m_Dialog->m_InvestorValue), "");
    // PIN, amount and account are all present here, so the missing bank by itself is enough to
    // refuse the submit.
    Submit("1000");
    EXPECT_EQ(LastMessage().text, "Please Fill the required fields!!");
    EXPECT_EQ(Sent("wdSubmitNew"), 0u);
}

TEST_F(CashWithdrawDialogTest, TheAmountSentAndItsWordsNameTheSameNumber)
{
    Apply(Regular);
    // Typed, never left, and words of another number typed over.
    m_Dialog->m_PinText->ChangeValue(Pin);
    // No leave event follows, so the dialog has had no chance to bring the words in line with the
    // amount. The words set next end in "Koma Enam Nol Nol", while 1500000.6 is sent as a whole
    // 1500001.
    m_Dialog->m_AmountText->ChangeValue("1500000.6");
    m_Dialog->m_WordsText->ChangeValue("Satu Juta Lima Ratus Ribu Koma Enam Nol Nol");
    wxCommandEvent click(wxEVT_BUTTON, CashWithdrawDialogUI::SubmitId);
    m_Dialog->m_SubmitButton->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(MessagesShown(1));
    // The first click sends nothing and corrects both fields instead: 1500000.6 becomes 1,500,001
    // with the words for it. The user sees the rounded figure before a second click sends it.
    EXPECT_EQ(LastMessage().text, CashWithdrawDialog::AmountCheckText);
    EXPECT_EQ(Sent("wdSubmitNew"), 0u);
    EXPECT_EQ(m_Dialog->m_AmountText->GetValue(), "1,500,001");
    EXPECT_EQ(m_Dialog->m_WordsText->GetValue(), "Satu Juta Lima Ratus Ribu Satu");

    // Submitted again as now shown: both fields name 1,500,001.
    m_Dialog->m_SubmitButton->GetEventHandler()->ProcessEvent(click);
    ASSERT_TRUE(MessagesShown(2));
    ASSERT_TRUE(PumpUntil([&] { return !m_Dialog->IsBusy(); }));
    ASSERT_EQ(Sent("wdSubmitNew"), 1u);
    std::map<std::string, std::string> fields;
    SimParseParams(m_Sim.Received("wdSubmitNew")[0].body, fields);
    // The request carries the plain digits without the grouping shown in the field.
    EXPECT_EQ(fields["amount"], "1500001");
    EXPECT_EQ(fields["inWords"], "Satu Juta Lima Ratus Ribu Satu");
}

TEST_F(CashWithdrawDialogTest, AnAcceptedSubmitEndsOkAndOnlyThatSubmitsReplyCounts)
{
    Apply(Regular);
    Submit("1000000");
    ASSERT_EQ(Sent("wdSubmitNew"), 1u);
    EXPECT_EQ(LastMessage().text, "Request Accepted");
    EXPECT_EQ(LastMessage().caption, "Result");
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK);
    EXPECT_EQ(m_Accepted, 1);
    std::map<std::string, std::string> fields;
    SimParseParams(m_Sim.Received("wdSubmitNew")[0].body, fields);
    EXPECT_EQ(fields["amount"], "1000000");
    EXPECT_EQ(fields["inWords"], "Satu Juta");
    EXPECT_EQ(fields["bankAccount"], "872000110001");
    EXPECT_EQ(fields["rdnAccount"], "001900110001");
    EXPECT_EQ(fields["clientIp"], "10.1.2.3");
    // The request writes the pay date with dashes, unlike the bare digits in the broker's cash
    // table.
    EXPECT_EQ(fields["payDate"], m_Dialog->m_PayDate->GetValue().Format("%Y-%m-%d").utf8_string());

    // A failing submit after it says nothing of "Accepted" and stays open.
    m_Dialog->SetReturnCode(0);
    // The body says accepted but the status is 500, so this fails if the dialog trusts the text
    // without looking at the status.
    m_Sim.NextReply("wdSubmitNew", 500, "{\"msg\":\"Request Accepted\"}\n");
    Submit("1000000");
    EXPECT_EQ(LastMessage().text, CashWithdrawDialog::SubmitFailedText);
    EXPECT_EQ(m_Dialog->GetReturnCode(), 0);
    EXPECT_EQ(m_Accepted, 1);
    EXPECT_TRUE(m_Dialog->m_SubmitButton->IsEnabled());

    // A rejection keeps the dialog open with Submit on.
    Submit("999999999999");
    EXPECT_EQ(LastMessage().text, "Rejected: insufficient cash");
    EXPECT_EQ(m_Dialog->GetReturnCode(), 0);
    EXPECT_TRUE(m_Dialog->m_SubmitButton->IsEnabled());
    EXPECT_EQ(m_Accepted, 1);
}

TEST_F(CashWithdrawDialogTest, AWrongPinAtSubmitSendsNoRequestAndTurnsSubmitOff)
{
    Apply(Regular);
    // Selecting the account may already have sent PINs, so the test compares with the count taken
    // here.
    const std::size_t pins = Sent("storePin");
    Submit("1000000", "000000");
    EXPECT_EQ(Sent("storePin"), pins + 1);
    EXPECT_EQ(Sent("wdSubmitNew"), 0u);
    EXPECT_EQ(LastMessage().text, "Invalid Pin");
    EXPECT_EQ(LastMessage().caption, "Pin Status");
    // Unlike a failed or rejected request, which leaves Submit on, a wrong PIN turns it off.
    EXPECT_FALSE(m_Dialog->m_SubmitButton->IsEnabled());
    EXPECT_NE(m_Dialog->GetReturnCode(), wxID_OK);
}

TEST_F(CashWithdrawDialogTest, TheAmountTypedKeyByKeyIsTheAmountSentOrNothingIs)
{
    using typed_numbers::TypedCase;
    // In "id" the dot groups and in "en" the comma does. 1.500.000 and 1,500,000 therefore both
    // send 1500000, while a grouping mark followed by a single digit makes no number. std::nullopt
    // marks the rows where nothing may be sent.
    const TypedCase cases[] = {
        {"id", "1.500.000", "1500000"},
        {"id", "1500000.4", std::nullopt},
        {"en", "1,500,000", "1500000"},
        {"en", "1500000,4", std::nullopt},
    };
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(typed_numbers::Named(c));
        // Replaces the dialog from SetUp with one using the row's number format. The new dialog is
        // built before the assignment destroys the old one.
        m_Dialog = std::make_unique<CashWithdrawDialog>(
            nullptr, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
            m_Engine.GetAccountData(), typed_numbers::NumberFormat(c.format),
            wxDateTime(14, wxDateTime::Dec, 2026), "10.1.2.3", [this] { ++m_Accepted; });
        ASSERT_TRUE(ShowOnScreen(*m_Dialog));
        Apply(Regular);
        m_Dialog->m_PinText->ChangeValue(Pin);
        // The broker's log and the captured messages run on through the rows, so each row is
        // measured from the counts at its start.
        const std::size_t before = Sent("wdSubmitNew");
        const std::size_t told = m_Capture.Messages().size();
        ASSERT_TRUE(typed_numbers::TypeAndLeave(*m_Dialog->m_AmountText, c.keys));
        CustomerInput::Click(*m_Dialog->m_SubmitButton);
        if (c.sent)
        {
            ASSERT_TRUE(PumpUntil([&] { return Sent("wdSubmitNew") > before && !m_Dialog->IsBusy(); }));
            // The newest request is the one this row sent, as earlier rows have left theirs in the
            // log.
            EXPECT_EQ(typed_numbers::SentValues(m_Sim, "wdSubmitNew", "amount").back(), *c.sent);
            // What follows holds for refused amounts only.
            continue;
        }
        EXPECT_TRUE(PumpUntil([&] { return typed_numbers::ToldRefused(m_Capture, told, c.keys); }));
        EXPECT_EQ(m_Dialog->m_AmountText->GetValue(), c.keys) << "what was typed stays";
        EXPECT_FALSE(m_Dialog->IsBusy()) << "no PIN check, no request begun";
        EXPECT_EQ(Sent("wdSubmitNew"), before);
    }
}

TEST_F(CashWithdrawDialogTest, Screenshot)
{
    Apply(Regular);
    wxCommandEvent max(wxEVT_BUTTON, m_Dialog->m_MaxCashButton->GetId());
    // Fills both the amount and its words, so the picture shows the dialog in use rather than
    // empty.
    m_Dialog->m_MaxCashButton->GetEventHandler()->ProcessEvent(max);
    // Brings the dialog in front and lets it paint before the screen is captured.
    m_Dialog->Raise();
    PumpEvents(20);
    EXPECT_FALSE(SaveScreenshot(m_Dialog.get(), "cash-withdraw").empty());
}
} // namespace cash_withdraw_dialog_test

namespace cash_withdraw_dialog_test
{
// With a real click, leaving the amount field and pressing Submit happen together, and either one
// could complain about the amount. The test holds the dialog to a single message for the two.
TEST_F(CashWithdrawDialogTest, OneClickOnSubmitWithARefusedAmountSaysItOnce)
{
    for (const char* format : {"id", "en"})
    {
        SCOPED_TRACE(format);
        // Each text puts its format's grouping mark before a single digit, so neither reads as a
        // number: the dot for "id", the comma for "en".
        const std::string keys = std::string(format) == "id" ? "1500000.4" : "1500000,4";
        m_Dialog = std::make_unique<CashWithdrawDialog>(
            nullptr, m_Engine.GetServers(), m_Engine.GetSession(), m_Engine.GetAccounts(),
            m_Engine.GetAccountData(), typed_numbers::NumberFormat(format),
            wxDateTime(14, wxDateTime::Dec, 2026), "10.1.2.3", [this] { ++m_Accepted; });
        ASSERT_TRUE(ShowOnScreen(*m_Dialog));
        Apply(Regular);
        m_Dialog->m_PinText->ChangeValue(Pin);
        const std::size_t before = Sent("wdSubmitNew");
        const std::size_t told = m_Capture.Messages().size();
        // Typed, then the field left by the click on Submit itself.
        EXPECT_EQ(CustomerInput::TypeKeys(*m_Dialog->m_AmountText, keys), keys);
        CustomerInput::Click(*m_Dialog->m_SubmitButton);
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() > told; }));
        // Getting the focus back also prepares the second click, which again leaves the amount
        // field on its way to the button.
        ASSERT_TRUE(PumpUntil([&] { return IsFocusInWindow(m_Dialog->m_AmountText); }))
            << "the field has the focus back";
        // Whatever the click and the leaving queued has run by the barrier.
        bool barrier = false;
        wxTheApp->CallAfter([&] { barrier = true; });
        ASSERT_TRUE(PumpUntil([&] { return barrier; }));
        PumpEvents();
        // Checked after the barrier, because a second box queued behind the first would otherwise
        // be missed.
        EXPECT_EQ(m_Capture.Messages().size(), told + 1) << "one click, one box";
        EXPECT_EQ(Sent("wdSubmitNew"), before);

        // A second click says it again.
        CustomerInput::Click(*m_Dialog->m_SubmitButton);
        ASSERT_TRUE(PumpUntil([&] { return m_Capture.Messages().size() == told + 2; }));
        // `told` is the count from before the first click and so the index of the first box; the
        // second click's box follows it and has to say the same.
        EXPECT_EQ(m_Capture.Messages()[told + 1].text, m_Capture.Messages()[told].text);
        EXPECT_EQ(Sent("wdSubmitNew"), before);
    }
}
} // namespace cash_withdraw_dialog_test
