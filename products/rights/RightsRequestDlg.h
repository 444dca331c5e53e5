#pragma once

#include <locale>
#include <memory>
#include <string>

#include <wx/datetime.h>

#include "products/rights/RighsRequestDlgUI.h"
#include "products/rights/core/RightsExercise.h"
#include "ui/NumberField.h"
#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class DataTable;
class Servers;
class Session;

/// "Form Penebusan Rights/Warrant/PUPS": how many instruments of one right,
/// warrant or PUPS the customer exercises. SetRights fills it and loads the
/// account's portfolio into the form's own holdings and its trading limit
/// (only waited for) on one worker; "Available (Shares):" shows the
/// instrument's remaining volume once both have ended. Leaving the quantity
/// and "Max" show the fee and total (RightsExercise); the agreement box
/// enables Submit, which ends with wxID_OK for a quantity above 0, else says
/// "Please Input Value >0". It sends nothing: the caller reads GetRightId,
/// GetQuantity and GetStartDate. GUI thread only.
class RightsRequestDlg : public RighsRequestDlgUI
{
public:
    RightsRequestDlg(wxWindow* parent, const Servers& servers, const Session& session,
                     const std::locale& numbers);
    ~RightsRequestDlg() override;

    void SetRights(const std::string& account, const std::string& rightId, const wxDateTime& startDate,
                   double exPrice, double feePercent, const std::string& action);

    const std::string& GetRightId() const { return m_RightId; }
    const std::string& GetAccount() const { return m_Account; }
    int GetQuantity() const { return m_Qty; }
    const wxDateTime& GetStartDate() const { return m_StartDate; }
    /// The holding of `code` in the loaded portfolio (its remaining volume, truncated); 0 without one.
    int GetAvailable(const std::string& code) const;
    /// The holdings and limit are still loading.
    bool IsLoading() const { return m_Loads.IsBusy(); }

protected:
    void OnQtyKillFocus(wxFocusEvent& event) override;
    void OnMax(wxCommandEvent& event) override;
    void OnAgree(wxCommandEvent& event) override;
    void OnSubmit(wxCommandEvent& event) override;
    void OnClose(wxCommandEvent& event) override;

private:
    void ShowAmounts(const RightsExercise::Shown& shown);

    const Servers& m_Servers;
    const Session& m_Session;
    std::locale m_Numbers;
    std::string m_RightId;
    std::string m_Account;
    RightsExercise::Terms m_Terms;
    int m_Qty = 0;
    int m_Available = 0;
    wxDateTime m_StartDate;
    std::shared_ptr<DataTable> m_Holdings;
    PolledRequest<StepSequence> m_Loads;
    NumberField m_QtyField;
};
