/*
 * Ask passes the summary and callback to the shared AskAt, while AskRequest sets up its own
 * dialog, so that font, label size and title are in place before it shows.
 */
#include "ui/OrderConfirmationDlg.h"

#include <wx/stattext.h>

OrderConfirmationDlg::OrderConfirmationDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                           const wxSize& size)
    : OrderConfirmationPrompt(parent, id, pos, size)
{
}

int OrderConfirmationDlg::Ask(wxWindow* parent, const wxString& summary, std::function<void()> onConfirmed)
{
    return AskAt<OrderConfirmationDlg>(parent, summary, wxSize(400, 300), std::move(onConfirmed));
}

int OrderConfirmationDlg::AskRequest(wxWindow* parent, const wxString& summary)
{
    constexpr int kRequestPoints = 12;
    OrderConfirmationDlg dialog(parent, 0, wxDefaultPosition, wxSize(400, 300));
    dialog.CentreOnParent();
    dialog.m_MessageLabel->SetFont(ConfirmationFont(kRequestPoints));
    dialog.SetMessageMinSize(wxSize(550, 250));
    dialog.SetTitle("Request Confirmation");
    dialog.SetMessage(summary);
    // No callback is passed on here: the caller acts on the returned code.
    return dialog.ShowPrompt();
}
