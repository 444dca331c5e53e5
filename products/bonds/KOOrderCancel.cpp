/*
 * Fills the cancel dialog with one order and turns its two buttons into the dialog's result.
 * SetOrder is meant to run before the dialog is shown, as it also sizes the window to the texts;
 * the caller then learns the decision from how the dialog ended.
 */
#include "products/bonds/KOOrderCancel.h"

#include <wx/button.h>
#include <wx/stattext.h>

#include "ui/core/NumberText.h"

KOOrderCancel::KOOrderCancel(wxWindow* parent, const std::locale& numbers)
    : KOOrderCancelUI(parent, wxID_ANY, "Cancel Order", wxDefaultPosition, wxDefaultSize,
                      wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL),
      m_Numbers(numbers)
{
    SetSendButtons({m_ProceedButton});
}

void KOOrderCancel::SetOrder(const std::string& orderId, const std::string& name, const std::string& range1,
                             double volume1, const std::string& range2, double volume2,
                             const std::string& range3, double volume3)
{
    m_OrderIdText->SetLabelText(wxString::FromUTF8(orderId));
    m_NameText->SetLabelText(wxString::FromUTF8(name));
    // The values keep their place on the right: Fit learns their new width here.
    m_OrderIdText->InvalidateBestSize();
    m_NameText->InvalidateBestSize();
    // Pairs each bid's controls with its values, so one loop serves all three. The range is held
    // by reference, which is fine as the array does not outlive the call.
    const struct
    {
        wxStaticText* label;
        wxStaticText* volume;
        const std::string& range;
        double amount;
    } bids[] = {{m_BidLabel1, m_BidVolumeText1, range1, volume1},
                {m_BidLabel2, m_BidVolumeText2, range2, volume2},
                {m_BidLabel3, m_BidVolumeText3, range3, volume3}};
    for (const auto& bid : bids)
    {
        bid.label->SetLabelText("Rate " + wxString::FromUTF8(bid.range));
        bid.volume->SetLabelText(wxString::FromUTF8(FormatNumber(m_Numbers, 0, bid.amount)));
        bid.volume->InvalidateBestSize();
    }
    // Fit resizes the window to the new best sizes, then Layout places the controls within it.
    Fit();
    Layout();
}

void KOOrderCancel::OnBack(wxCommandEvent& /*event*/)
{
    Dismiss();
}

void KOOrderCancel::OnProceed(wxCommandEvent& /*event*/)
{
    EndWith(wxID_OK);
}
