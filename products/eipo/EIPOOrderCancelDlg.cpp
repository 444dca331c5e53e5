/*
 * Shows an order to be cancelled and reports the customer's choice through the dialog's result; it
 * sends nothing itself. SetOrder comes before showing, as it fills both the members and the
 * visible rows.
 */
#include "products/eipo/EIPOOrderCancelDlg.h"

#include <wx/button.h>

EIPOOrderCancelDlg::EIPOOrderCancelDlg(const std::locale& numbers, wxWindow* parent, wxWindowID id,
                                       const wxString& title, const wxPoint& pos, const wxSize& size,
                                       long style)
    : EIPOOrderCancelUI(parent, id, title, pos, size, style), m_Numbers(numbers)
{
    SetSendButtons({m_Summary.m_SendButton});
}

void EIPOOrderCancelDlg::SetOrder(const std::string& code, const std::string& account, int price, int lot)
{
    m_StockCode = code;
    m_Account = account;
    m_Price = price;
    // Keeps what Fill returns, not the lot argument.
    m_Lot = m_Summary.Fill(code, account, price, lot, m_Numbers);
}

void EIPOOrderCancelDlg::OnSend(wxCommandEvent& /*event*/)
{
    EndWith(wxID_OK);
}

void EIPOOrderCancelDlg::OnClose(wxCommandEvent& /*event*/)
{
    Dismiss();
}
