#pragma once

#include <locale>
#include <string>

#include "products/eipo/EIPOOrderConfirmationUI.h"

/// "Order Confirmation": an e-IPO order and its declarations, shown before
/// it goes out. "Send" ends with wxID_OK, "Close", Esc and the close box
/// with wxID_CANCEL; Enter sends nothing. Sends nothing itself. GUI thread only.
class EIPOOrderConfirmationDlg : public EIPOOrderConfirmationUI
{
public:
    EIPOOrderConfirmationDlg(const std::locale& numbers, wxWindow* parent, wxWindowID id,
                             const wxString& title, const wxPoint& pos = wxDefaultPosition,
                             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    /// Shows the order: price in rupiah per share, lot in lots.
    void SetOrder(const std::string& code, const std::string& account, int price, int lot, bool affiliated,
                  bool beneficial, bool employee);

    double m_Lot = 0;
    double m_Price = 0;
    std::string m_StockCode;
    std::string m_Account;

protected:
    void OnSend(wxCommandEvent& event) override;
    void OnClose(wxCommandEvent& event) override;

private:
    std::locale m_Numbers;
};
