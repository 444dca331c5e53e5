// "Tax Report" against the simulated broker, on a real display: the years
// and reports offered, "Choose Account", the account's name and e-mail, a
// confirmed request and its answer, a two-line answer, a cancelled
// confirmation, and a failure after a success that shows why and keeps the
// dialog open.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/requests/login3thread.h"
#include "engine/servers/Servers.h"
#include "panels/account/TaxReportRequestDlg.h"
#include "tests/login/core/LoginSimFixture.h"
#include "tests/support/GuiTestHelpers.h"
#include "tests/support/MessageBoxCapture.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"

namespace tax_report_dialog_test
{
// Serves twice: to build the URL the dialog sends to, and to pick the dialog's requests out of all
// that the simulator received.
constexpr const char* kPath = "/api/v1/TaxReport";
// What the simulator answers to a request for 2024 when no NextReply has been set.
constexpr const char* kAnswer =
    "Your transaction report 2024 will be sent to the email address registered for "
    "customer 11.";

// Logs in, opens the dialog on a fixed date and answers each confirmation with m_Confirm, noting
// its text. A test drives it through Pick and ClickRequest, then compares the boxes shown with the
// bodies sent.
class TaxReportRequestDlgTest : public LoginSimFixture
{
protected:
    void SetUp() override
    {
        login3thread worker;
        ASSERT_EQ(Attempt(worker, "demo01", "Tickora#01"), 1);
        m_Engine.GetAccounts().ReadAccountList(
            "[\"0011D0001\",\"R\",\"0011D0001 - BUDI SANTOSO\",\"budi.santoso@example.co.id\"]\n");
        // Points the dialog's service at the simulator, so the requests can be read and their
        // replies chosen.
        m_Engine.GetServers().SetTaxReportUrl(m_Sim.Url(kPath));
        // The clock stands in March 2025, which makes 2024 the newest year offered. With no parent
        // window, nothing else deletes the dialog, so TearDown has to.
        m_Dialog = new TaxReportRequestDlg(nullptr, m_Engine.GetServers(), m_Engine.GetSession(),
                                           m_Engine.GetAccounts(), m_Engine.GetReplies(),
                                           [] { return wxDateTime(7, wxDateTime::Mar, 2025); });
        m_Dialog->Show();
        PumpEvents();
        // The confirmation is answered `m_Confirm` and remembered.
        m_Capture.OnDialog(
            [this](wxDialog& dialog)
            {
                // Throws std::bad_cast if some other dialog opens, instead of answering it.
                auto& confirmation = dynamic_cast<OrderConfirmationDlg&>(dialog);
                m_Confirmations.push_back(confirmation.GetMessage().utf8_string());
                m_ConfirmationTitle = confirmation.GetTitle().utf8_string();
                // Read when the dialog opens, not when the handler is set, so a test can change
                // its answer between two clicks.
                return m_Confirm;
            });
    }

    void TearDown() override
    {
        m_Dialog->Destroy();
        PumpEvents();
    }

    /// The user picks `account` from the picker.
    void Pick(const char* account)
    {
        m_Dialog->m_AccountCombo->SetText(account);
        // Setting the text is not a pick: this event is what makes the dialog look up the name and
        // e-mail.
        TIKOProComboEvent picked(EVT_TIKOPRO_COMBO, TaxReportRequestDlgUI::AccountId);
        picked.SetEventObject(m_Dialog);
        m_Dialog->GetEventHandler()->ProcessEvent(picked);
    }

    void ClickRequest()
    {
        wxCommandEvent click(wxEVT_BUTTON, m_Dialog->m_RequestButton->GetId());
        click.SetEventObject(m_Dialog->m_RequestButton);
        m_Dialog->m_RequestButton->GetEventHandler()->ProcessEvent(click);
    }

    /// Clicks "Request" and waits for the answer's box.
    std::string RequestAndAnswer()
    {
        // Counted before the click, since boxes from earlier requests are still in the list and
        // would pass for the answer.
        const std::size_t before = m_Capture.Messages().size();
        ClickRequest();
        // Waits for the request to end as well as for the box, so a second call can follow at
        // once. A timeout returns a text that no expected answer equals, and the comparison then
        // fails readably.
        if (!PumpUntil([&] { return m_Capture.Messages().size() > before && !m_Dialog->IsRequesting(); }))
            return "(no answer)";
        return m_Capture.Messages().back().text;
    }

    std::vector<std::string> Bodies() const
    {
        std::vector<std::string> bodies;
        for (const SimRequest& request : m_Sim.Received())
            if (request.path == kPath)
                bodies.push_back(request.body);
        return bodies;
    }

    MessageBoxCapture m_Capture;
    TaxReportRequestDlg* m_Dialog = nullptr;
    std::vector<std::string> m_Confirmations;
    std::string m_ConfirmationTitle;
    int m_Confirm = wxID_OK;
};

TEST_F(TaxReportRequestDlgTest, AnEmptyAccountIsRefusedAndAPickedOneShowsItsNameAndEmail)
{
    EXPECT_EQ(m_Dialog->GetTitle(), "Tax Report");
    std::vector<std::string> years;
    for (unsigned i = 0; i < m_Dialog->m_YearChoice->GetCount(); ++i)
        years.push_back(m_Dialog->m_YearChoice->GetString(i).utf8_string());
    // The three years before the clock's 2025, newest first.
    EXPECT_EQ(years, (std::vector<std::string>{"2024", "2023", "2022"}));
    EXPECT_EQ(m_Dialog->m_YearChoice->GetSelection(), 0);
    ASSERT_EQ(m_Dialog->m_ReportTypeChoice->GetCount(), 6u);
    EXPECT_EQ(m_Dialog->m_ReportTypeChoice->GetString(2), "All");
    EXPECT_EQ(m_Dialog->m_ReportTypeChoice->GetSelection(), 0);

    ClickRequest();
    // The click is refused before the confirmation: one box, no confirmation and no request.
    ASSERT_EQ(m_Capture.Messages().size(), 1u);
    EXPECT_EQ(m_Capture.Messages()[0].text, "Choose Account");
    EXPECT_EQ(m_Capture.Messages()[0].caption, wxMessageBoxCaptionStr);
    EXPECT_TRUE(m_Confirmations.empty());
    EXPECT_TRUE(Bodies().empty());

    Pick("0011D0001");
    EXPECT_EQ(m_Dialog->m_NameValue->GetLabel(), "0011D0001 - BUDI SANTOSO");
    EXPECT_EQ(m_Dialog->m_EmailValue->GetLabel(), "budi.santoso@example.co.id");
    Pick("0099D0009");
    EXPECT_EQ(m_Dialog->m_NameValue->GetLabel(), "0011D0001 - BUDI SANTOSO")
        << "an unknown account leaves them";

    m_Dialog->ApplyTheme("Dark");
    EXPECT_EQ(m_Dialog->GetBackgroundColour(), wxColour(0, 0, 0));
    m_Dialog->ApplyTheme("Classic");
    EXPECT_EQ(m_Dialog->GetBackgroundColour(), wxColour(48, 48, 48));
}

TEST_F(TaxReportRequestDlgTest, AConfirmedRequestShowsTheAnswerAndAFailureAfterItSaysWhy)
{
    Pick("0011D0001");
    // Entry 2 is "All", which the request below sends as report type 0 with order type "A".
    m_Dialog->m_ReportTypeChoice->SetSelection(2);
    m_Dialog->ApplyTheme("Dark");
    PumpEvents();
    SaveScreenshot(m_Dialog, "tax-report");

    // Cancelled: nothing goes out and the dialog stays.
    m_Confirm = OrderConfirmationDlg::kCancelCode;
    ClickRequest();
    // The confirmation did open, so it was the cancel that stopped the request, not a refusal
    // before it.
    EXPECT_EQ(m_Confirmations.size(), 1u);
    EXPECT_TRUE(Bodies().empty());
    EXPECT_FALSE(m_Dialog->IsRequesting());

    m_Confirm = wxID_OK;
    EXPECT_EQ(RequestAndAnswer(), kAnswer);
    EXPECT_EQ(m_ConfirmationTitle, "Request Confirmation");
    // A tab parts each label from its value and \r\n ends a row. The closing sentence is a label
    // with an empty value, hence its trailing tab.
    EXPECT_EQ(m_Confirmations.back(),
              "Account\t0011D0001\r\nName\t0011D0001 - BUDI SANTOSO\r\nType\tTrans. Report (All)\r\n"
              "Year\t2024\r\nEmail\tbudi.santoso@example.co.id\r\n\r\n"
              "The report will be sent to the email address above\t");
    // The cancelled click left no body, so this is the only one. The customer number comes from
    // the session, not from the picked account's text.
    EXPECT_EQ(Bodies(), std::vector<std::string>{
                            R"({"reportYear":2024,"reportType":0,"customerNo":11,"orderType":"A"})"});
    EXPECT_EQ(m_Dialog->GetReturnCode(), wxID_OK);

    // Shown again, a two-line answer shows its second line's message.
    m_Dialog->SetReturnCode(0);
    // Entry 5 goes out as report type 3 with a blank order type, so the position in the list is
    // not the number sent.
    m_Dialog->m_ReportTypeChoice->SetSelection(5);
    // This reply replaces the simulator's own answer for the next request only. Each line is a
    // JSON object of its own, and "Queued" from the first must not be what the box shows.
    m_Sim.NextReply(kPath, 200, "{\"msg\":\"Queued\"}\n{\"msg\":\"Sent to budi.santoso@example.co.id\"}\n");
    EXPECT_EQ(RequestAndAnswer(), "Sent to budi.santoso@example.co.id");
    EXPECT_EQ(Bodies().back(), R"({"reportYear":2024,"reportType":3,"customerNo":11,"orderType":" "})");

    // A failure after those answers shows why, never an answer, and the dialog stays for another try.
    m_Dialog->SetReturnCode(0);
    m_Sim.NextReply(kPath, 500, "{\"msg\":\"Internal error\"}");
    EXPECT_EQ(RequestAndAnswer(), "The tax report request failed: the service answered with status 500.");
    // The code was set to 0 before the click and a success sets wxID_OK, so 0 shows that the
    // failure did not close the dialog.
    EXPECT_EQ(m_Dialog->GetReturnCode(), 0);
    EXPECT_TRUE(m_Dialog->m_RequestButton->IsEnabled());
    // Two successes and the failure make three; the cancelled click adds none.
    EXPECT_EQ(Bodies().size(), 3u);
}
} // namespace tax_report_dialog_test
