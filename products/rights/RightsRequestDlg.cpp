/*
 * Runs the exercise form: it takes one right's terms, loads the holdings behind it and works out
 * amounts as the quantity changes. SetRights must come first, since the handlers use the terms and
 * instrument it stores. The load fills a table shared with the worker, and the handlers read the
 * holding from it afresh through GetAvailable. A successful Submit leaves the quantity in m_Qty
 * for the caller.
 */
#include "products/rights/RightsRequestDlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "tables/DataTable.h"
#include "ui/ModalPrompt.h"
#include "ui/core/NumberText.h"

namespace
{
constexpr const char* kRemainingVolume = "RVOLUME";
} // namespace

// Members are initialised in the order they are declared, so m_Numbers is ready when m_QtyField
// takes it, and the base constructor has already made m_QtyCtrl.
RightsRequestDlg::RightsRequestDlg(wxWindow* parent, const Servers& servers, const Session& session,
                                   const std::locale& numbers)
    : RighsRequestDlgUI(parent, "Form Penebusan Rights/Warrant/PUPS"), m_Servers(servers), m_Session(session),
      m_Numbers(numbers), m_Holdings(std::make_shared<DataTable>()),
      m_QtyField(*m_QtyCtrl, "Qty (Shares)", RightsExercise::QuantityKind(), m_Numbers)
{
    m_QtyField.SetCaption("Message");
    TableSchemas::DeclarePortfolio(*m_Holdings);
    SetSendButtons({m_SubmitButton});
}

RightsRequestDlg::~RightsRequestDlg()
{
    // The completion callback holds a plain this, so the loads are cancelled before the members
    // go.
    m_Loads.Cancel();
}

void RightsRequestDlg::SetRights(const std::string& account, const std::string& rightId,
                                 const wxDateTime& startDate, double exPrice, double feePercent,
                                 const std::string& action)
{
    m_Account = account;
    m_RightId = rightId;
    // The fields are filled by position, and the first two are both doubles: swapping price and
    // fee percent would still compile.
    m_Terms = RightsExercise::Terms{exPrice, feePercent, action};
    m_StartDate = startDate;
    m_AccountText->SetLabel(wxString::FromUTF8(account));
    m_RightsText->SetLabel(wxString::FromUTF8(rightId));
    // ChangeValue sends no text event, unlike SetValue.
    m_QtyCtrl->ChangeValue("0");
    m_ExPriceText->SetLabel(wxString::FromUTF8(FormatNumber(m_Numbers, 0, exPrice)));
    if (account.empty())
        return;
    // The steps touch no window: the portfolio goes into the form's own
    // holdings, the limit into a table nobody reads (it is only waited for).
    const Servers& servers = m_Servers;
    const Session& session = m_Session;
    // The step captures this copy instead of the member, which would capture this. The table
    // therefore lives as long as the step needs it, even past the form; servers and session are
    // captured by reference and must outlive the worker.
    std::shared_ptr<DataTable> holdings = m_Holdings;
    auto limit = std::make_shared<DataTable>();
    TableSchemas::DeclareTransactionLimit(*limit);
    StepSequence& loads = m_Loads.Prepare();
    loads.SetSteps({{"Portfolio",
                     [&servers, &session, holdings, account](const std::atomic<bool>& stop)
                     {
                         PortfolioRequests::ViewPortfolio(servers, session, *holdings, account, &stop);
                     }},
                    {"Limit", [&servers, &session, limit, account, rightId](const std::atomic<bool>& stop)
                     {
                         CashFlowRequests::ViewTransactionLimit2(servers, session, *limit, account, rightId,
                                                                 &stop);
                     }}});
    // The code and text are ignored: the figure comes from the holdings alone, and is 0 when they
    // have no row for the instrument.
    m_Loads.Start(
        [this](int, const std::string&)
        {
            m_Available = GetAvailable(m_RightId);
            m_AvailableText->SetLabel(wxString::FromUTF8(FormatNumber(m_Numbers, 0, m_Available)));
        });
}

int RightsRequestDlg::GetAvailable(const std::string& code) const
{
    // The worker may be filling the table while the form asks. The lock is held to the end because
    // the row pointer refers into the table.
    DataTable::ScopedLock lock(*m_Holdings);
    const DataRow* row = m_Holdings->FindRow(code);
    if (row == nullptr)
        return 0;
    double remaining = 0;
    row->GetDoubleByKey(kRemainingVolume, remaining);
    // 1500.9 gives 1500. NaN and infinity have no integer value, so they count as 0.
    return std::isfinite(remaining) ? static_cast<int>(std::trunc(remaining)) : 0;
}

void RightsRequestDlg::ShowAmounts(const RightsExercise::Shown& shown)
{
    m_QtyCtrl->ChangeValue(wxString::FromUTF8(shown.quantity));
    m_FeeText->SetLabel(wxString::FromUTF8(shown.fee));
    m_TotalText->SetLabel(wxString::FromUTF8(shown.total));
}

void RightsRequestDlg::OnQtyKillFocus(wxFocusEvent& event)
{
    // An empty result leaves the quantity, fee and total as they are shown.
    if (const auto shown = RightsExercise::LeaveQuantity(m_QtyCtrl->GetValue().utf8_string(), m_Terms,
                                                         GetAvailable(m_RightId), m_Numbers))
        ShowAmounts(*shown);
    // wxWidgets needs the focus event passed on, or the native text control may not handle losing
    // the focus properly.
    event.Skip();
}

void RightsRequestDlg::OnMax(wxCommandEvent& /*event*/)
{
    ShowAmounts(RightsExercise::Max(GetAvailable(m_RightId), m_Terms, m_Numbers));
}

void RightsRequestDlg::OnAgree(wxCommandEvent& /*event*/)
{
    // Unticking the box disables Submit again.
    m_SubmitButton->Enable(m_AgreeBox->IsChecked());
}

void RightsRequestDlg::OnSubmit(wxCommandEvent& /*event*/)
{
    if (!m_QtyField.Validate())
        return;
    m_Qty = RightsExercise::ReadQuantity(m_QtyCtrl->GetValue().utf8_string(), m_Numbers);
    // With 0 the form stays open for another try, so m_Qty is meaningful only after wxID_OK.
    if (m_Qty > 0)
        EndWith(wxID_OK);
    else
        ModalPrompt::ShowMessage("Please Input Value >0", "Message");
}

void RightsRequestDlg::OnClose(wxCommandEvent& /*event*/)
{
    EndWith(wxID_CANCEL);
}
