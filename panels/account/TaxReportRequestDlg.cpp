/*
 * Collects an account, a report type and a year, has the user confirm them, and sends the request
 * on a worker. Picking an account looks up its name and e-mail address, which the confirmation
 * then quotes from the labels. OnRequestClick makes its checks in order and leaves at the first
 * that fails, before anything is sent. The worker writes into a shared ReportOutcome, and
 * OnReportDone reads it afterwards to show the answer or the reason for failure.
 */
#include "panels/account/TaxReportRequestDlg.h"

#include <atomic>
#include <memory>
#include <optional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "engine/accountdata/TaxReportRequests.h"
#include "engine/accounts/Accounts.h"
#include "engine/requests/Replies.h"
#include "panels/account/core/TaxReport.h"
#include "ui/ModalPrompt.h"
#include "ui/OrderConfirmationDlg.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"
#include "ui/core/Utf8.h"

namespace
{
constexpr int kAccountPopupHeight = 60;

/// What the worker brought back, read once the run is over.
struct ReportOutcome
{
    // Starts as a failure, so a run that ends before its step has set a result is not taken for
    // success.
    std::atomic<int> result{-1};
    /// Replaced by the request's own reason once it has run.
    std::string failure = "the request did not complete";
};
} // namespace

TaxReportRequestDlg::TaxReportRequestDlg(wxWindow* parent, const Servers& servers, const Session& session,
                                         Accounts& accounts, Replies& replies, Today today, wxWindowID /*id*/,
                                         const wxPoint& pos, const wxSize& size)
    : TaxReportRequestDlgUI(parent, wxID_ANY, "Tax Report", pos, size), m_Servers(servers),
      m_Session(session), m_Accounts(accounts), m_Replies(replies)
{
    // The years are added here rather than in the layout class because they depend on `today`.
    for (const std::string& year : TaxReportYears(today().GetYear()))
        m_YearChoice->Append(wxString::FromUTF8(year));
    m_YearChoice->SetSelection(0);
    m_AccountCombo->SetPopupMaxHeight(kAccountPopupHeight);
    m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    Bind(EVT_TIKOPRO_COMBO, &TaxReportRequestDlg::OnAccountSelected, this, AccountId);
    Layout();
    // The layout class fitted the dialog before the years were in, so it is fitted again.
    GetSizer()->Fit(this);
}

TaxReportRequestDlg::~TaxReportRequestDlg()
{
    // The completion callback holds `this`, so the run is cancelled before the dialog's members
    // go.
    m_Report.Cancel();
    Unbind(EVT_TIKOPRO_COMBO, &TaxReportRequestDlg::OnAccountSelected, this, AccountId);
}

void TaxReportRequestDlg::ApplyTheme(const std::string& skin)
{
    const wxString name = wxString::FromUTF8(skin);
    const bool dark = name == wxGetTranslation("Dark") || name == wxGetTranslation("Material");
    SetBackgroundColour(dark ? wxColour(0, 0, 0) : wxColour(48, 48, 48));
    Refresh();
}

void TaxReportRequestDlg::OnAccountSelected(TIKOProComboEvent& /*event*/)
{
    // Taken once the list has closed and the picker shows its value.
    if (m_AccountCombo->IsPopupShown())
    {
        // The event is queued again and this handler returns, repeating until the list is closed.
        QueueTIKOProComboEvent(*m_AccountCombo, 0);
        m_AccountCombo->Refresh();
        return;
    }
    const std::string account = Utf8(m_AccountCombo->GetValue().Upper());
    if (account.empty())
        return;
    // The contact is looked up by the upper-case form of the picker's text.
    const std::optional<Accounts::Contact> contact = m_Accounts.FindContact(account);
    if (!contact)
        return;
    m_NameValue->SetLabel(wxString::FromUTF8(contact->display));
    m_EmailValue->SetLabel(wxString::FromUTF8(contact->email));
    Layout();
}

void TaxReportRequestDlg::OnRequestClick(wxCommandEvent& /*event*/)
{
    // One request at a time: a second click while a run is out does nothing.
    if (m_Report.IsBusy())
        return;
    const std::string account = Utf8(m_AccountCombo->GetValue());
    if (account.empty())
    {
        ModalPrompt::ShowMessage("Choose Account", wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }
    const std::optional<int> customerNo = TaxReportCustomerNo(account);
    if (!customerNo)
    {
        ModalPrompt::ShowMessage(
            "The account " + wxString::FromUTF8(account) +
                " does not begin with a customer number, so no report can be asked for it.",
            wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }
    const int yearIndex = m_YearChoice->GetSelection();
    const int typeIndex = m_ReportTypeChoice->GetSelection();
    // The choice was filled from kTaxReportTypes in order, so its index is also the index into
    // that table. No selection is -1 and is caught by the test for a negative index.
    if (yearIndex == wxNOT_FOUND || typeIndex < 0 || typeIndex >= static_cast<int>(kTaxReportTypes.size()))
        return;
    const std::string yearText = Utf8(m_YearChoice->GetString(static_cast<unsigned>(yearIndex)));
    long year = 0;
    // A year text that is not a number is sent as 0.
    if (!wxString::FromUTF8(yearText).ToLong(&year))
        year = 0;
    const TaxReportType& type = kTaxReportTypes[static_cast<std::size_t>(typeIndex)];

    const std::string summary = TaxReportConfirmation(
        account, Utf8(m_NameValue->GetLabel()), type.confirmation, yearText, Utf8(m_EmailValue->GetLabel()));
    // Anything but OK leaves the dialog open with its choices unchanged.
    if (OrderConfirmationDlg::AskRequest(this, wxString::FromUTF8(summary)) != wxID_OK)
        return;

    // The worker's step and the completion callback share ownership, so the outcome lives as long
    // as either needs it.
    auto outcome = std::make_shared<ReportOutcome>();
    // The step captures the services by reference and the chosen values by copy, but not `this`,
    // so the worker never reads the controls.
    m_Report.Prepare().SetSteps(
        {{"TaxReport",
          [&servers = m_Servers, &session = m_Session, &replies = m_Replies, outcome, customer = *customerNo,
           reportType = type.reportType, reportYear = static_cast<int>(year),
           orderType = std::string(type.orderType)](const std::atomic<bool>& stop)
          {
              outcome->result =
                  TaxReportRequests::RequestTaxReport(servers, session, replies, customer, reportType,
                                                      reportYear, orderType, &outcome->failure, &stop);
          }}});
    // Disabled before the start, and enabled again first thing in OnReportDone, so success and
    // failure both restore it.
    m_RequestButton->Disable();
    m_Report.Start([this, outcome](int, const std::string&)
                   { OnReportDone(outcome->result, outcome->failure); });
}

void TaxReportRequestDlg::OnReportDone(int result, const std::string& failure)
{
    m_RequestButton->Enable();
    // Only 1 counts as success; the initial -1 and all other results show the failure text.
    if (result != 1)
    {
        ModalPrompt::ShowMessage("The tax report request failed: " + wxString::FromUTF8(failure) + ".",
                                 wxMessageBoxCaptionStr, wxOK | wxCENTRE | wxICON_ERROR, this);
        return;
    }
    // The answer is read from Replies, as the outcome carries only the result and the reason.
    ModalPrompt::ShowMessage(wxString::FromUTF8(m_Replies.Get(Replies::TaxReport)), wxMessageBoxCaptionStr,
                             wxOK | wxCENTRE, this);
    EndWith(wxID_OK);
}
