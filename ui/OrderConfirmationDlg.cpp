#include "ui/OrderConfirmationDlg.h"

OrderConfirmationDlg::OrderConfirmationDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size)
    : OrderConfirmationPrompt(parent, id, pos, size)
{
}

int OrderConfirmationDlg::Ask(wxWindow* parent, const wxString& summary)
{
    return AskAt<OrderConfirmationDlg>(parent, summary, wxSize(400, 300));
}
