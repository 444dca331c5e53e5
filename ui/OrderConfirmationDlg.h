#pragma once

#include "ui/OrderConfirmationDlgUI.h"
#include "ui/OrderConfirmationPrompt.h"

/// The confirmation of an advanced or ETF order, an ETF withdraw and a tax
/// report request (OrderConfirmationPrompt).
class OrderConfirmationDlg : public OrderConfirmationPrompt<OrderConfirmationDlgUI>
{
public:
    OrderConfirmationDlg(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    /// Asks as every caller does: 400 x 300, centred on `parent`, the
    /// summary shown; returns the end code (wxID_OK to go on). `onConfirmed`
    /// hands the order on at the OK click (OrderConfirmationPrompt).
    static int Ask(wxWindow* parent, const wxString& summary, std::function<void()> onConfirmed = {});
    /// Asks as a report request does: titled "Request Confirmation", its
    /// summary in a 12 point label of 550 x 250; otherwise as Ask.
    static int AskRequest(wxWindow* parent, const wxString& summary);
};
