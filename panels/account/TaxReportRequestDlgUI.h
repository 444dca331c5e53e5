#pragma once

#include "ui/DialogBase.h"

class TIKOProAccountCombo;
class wxButton;
class wxChoice;
class wxStaticText;

/// Layout of "Tax Report": five rows of a right-aligned label and its field
/// (the account picker, id 1000; the report-type choice with its six
/// reports, the first selected; the year choice, empty; the account's name
/// and e-mail address as texts), then the "Request" button, which goes to a
/// virtual handler that by default skips the event.
class TaxReportRequestDlgUI : public DialogBase
{
public:
    static constexpr int AccountId = 1000;

    TaxReportRequestDlgUI(wxWindow* parent, wxWindowID id, const wxString& title,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxDEFAULT_DIALOG_STYLE);
    ~TaxReportRequestDlgUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxChoice* m_ReportTypeChoice = nullptr;
    wxChoice* m_YearChoice = nullptr;
    wxStaticText* m_NameValue = nullptr;
    wxStaticText* m_EmailValue = nullptr;
    wxButton* m_RequestButton = nullptr;

protected:
    virtual void OnRequestClick(wxCommandEvent& event) { event.Skip(); }

private:
    void OnRequestButton(wxCommandEvent& event) { OnRequestClick(event); }
};
