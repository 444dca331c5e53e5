/*
 * Asks at 500 x 375 through the base's AskAt, which returns the prompt's end code and runs
 * onConfirmed only for wxID_OK.
 */
#include "ui/OrderConfirmationDlg2.h"

OrderConfirmationDlg2::OrderConfirmationDlg2(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                             const wxSize& size)
    : OrderConfirmationPrompt(parent, id, pos, size)
{
}

int OrderConfirmationDlg2::Ask(wxWindow* parent, const wxString& summary, std::function<void()> onConfirmed)
{
    return AskAt<OrderConfirmationDlg2>(parent, summary, wxSize(500, 375), std::move(onConfirmed));
}
