#pragma once

#include "ui/OrderConfirmationDlg2UI.h"
#include "ui/OrderConfirmationPrompt.h"

/// The confirmation of a GTC or trailing order (OrderConfirmationPrompt).
class OrderConfirmationDlg2 : public OrderConfirmationPrompt<OrderConfirmationDlg2UI>
{
public:
    OrderConfirmationDlg2(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    /// As OrderConfirmationDlg::Ask, at 500 x 375.
    static int Ask(wxWindow* parent, const wxString& summary, std::function<void()> onConfirmed = {});
};
