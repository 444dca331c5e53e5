#pragma once

#include <locale>
#include <string>

#include "products/bonds/KOOrderCancelUI.h"

/// "Cancel Order": a placed bond order, shown before its cancellation goes
/// out. "Proceed Cancel Order" ends with wxID_OK; "Back to Order List", Esc
/// and the close box with wxID_CANCEL. Sends nothing itself. Volumes are
/// shown in the given number locale. GUI thread only.
class KOOrderCancel : public KOOrderCancelUI
{
public:
    KOOrderCancel(wxWindow* parent, const std::locale& numbers);

    /// Shows the order: each bid as "Rate " + its range text (as the order
    /// list holds it) and its volume in rupiah.
    void SetOrder(const std::string& orderId, const std::string& name, const std::string& range1,
                  double volume1, const std::string& range2, double volume2, const std::string& range3,
                  double volume3);

protected:
    void OnBack(wxCommandEvent& event) override;
    void OnProceed(wxCommandEvent& event) override;

private:
    std::locale m_Numbers;
};
