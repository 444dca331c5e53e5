#pragma once

#include <functional>
#include <string>

#include <wx/datetime.h>

#include "panels/account/TaxReportRequestDlgUI.h"
#include "ui/PolledRequest.h"
#include "ui/core/ExchangeDateTime.h"
#include "ui/core/StepSequence.h"

class Accounts;
class Replies;
class Servers;
class Session;
class TIKOProComboEvent;

/// "Tax Report": asks the broker's tax-report service to e-mail one
/// trading account's yearly report (transactions, dividends, stamp duty or
/// the tax summary) to the address registered for it, which the dialog
/// shows beside the account's name once the account is picked.
///
/// "Request" checks that an account is picked and that its id begins with
/// the customer number the service files it by, has the user confirm the
/// request ("Request Confirmation"), then sends it on its own worker. The
/// service's answer is shown and the dialog ends with wxID_OK; a failed
/// request says why and the dialog stays for another try. The report goes
/// only to the registered address, so no trading PIN is asked.
///
/// The concerns outlive the dialog. GUI thread only.
class TaxReportRequestDlg : public TaxReportRequestDlgUI
{
public:
    /// Today, for the years offered.
    using Today = std::function<wxDateTime()>;

    TaxReportRequestDlg(wxWindow* parent, const Servers& servers, const Session& session, Accounts& accounts,
                        Replies& replies, Today today = &ExchangeToday, wxWindowID id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~TaxReportRequestDlg() override;

    /// Black for "Dark" and "Material" (as translated), else (48, 48, 48);
    /// the controls keep their colours.
    void ApplyTheme(const std::string& skin);
    /// A request is out.
    bool IsRequesting() const { return m_Report.IsBusy(); }

protected:
    void OnRequestClick(wxCommandEvent& event) override;

private:
    void OnAccountSelected(TIKOProComboEvent& event);
    void OnReportDone(int result, const std::string& failure);

    const Servers& m_Servers;
    const Session& m_Session;
    Accounts& m_Accounts;
    Replies& m_Replies;
    PolledRequest<StepSequence> m_Report{1000};
};
