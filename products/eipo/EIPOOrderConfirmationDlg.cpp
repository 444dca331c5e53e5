/*
 * Shows an order with its three declarations for a last look before it goes out. SetOrder keeps
 * the order's values in members and writes the rows; the declarations go only to their labels and
 * are not kept. The caller learns the choice from the dialog's result.
 */
#include "products/eipo/EIPOOrderConfirmationDlg.h"

#include <wx/button.h>
#include <wx/stattext.h>

namespace
{
const char* YesNo(bool answer)
{
    return answer ? "Yes" : "No";
}
} // namespace

EIPOOrderConfirmationDlg::EIPOOrderConfirmationDlg(const std::locale& numbers, wxWindow* parent,
                                                   wxWindowID id, const wxString& title, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : EIPOOrderConfirmationUI(parent, id, title, pos, size, style), m_Numbers(numbers)
{
    SetSendButtons({m_Summary.m_SendButton});
}

void EIPOOrderConfirmationDlg::SetOrder(const std::string& code, const std::string& account, int price,
                                        int lot, bool affiliated, bool beneficial, bool employee)
{
    m_StockCode = code;
    m_Account = account;
    m_Price = price;
    // Fill writes the summary rows, and the value it returns, not the lot argument, is kept.
    m_Lot = m_Summary.Fill(code, account, price, lot, m_Numbers);
    m_Affiliated->SetLabelText(YesNo(affiliated));
    m_Beneficial->SetLabelText(YesNo(beneficial));
    m_Employee->SetLabelText(YesNo(employee));
}

void EIPOOrderConfirmationDlg::OnSend(wxCommandEvent& /*event*/)
{
    EndWith(wxID_OK);
}

void EIPOOrderConfirmationDlg::OnClose(wxCommandEvent& /*event*/)
{
    Dismiss();
}
