#pragma once

#include "ui/OrderConfirmationDlgUI.h"

/// The layout of the GTC and trailing orders' confirmation: the same as
/// OrderConfirmationDlgUI's.
class OrderConfirmationDlg2UI : public OrderConfirmationDlgUI
{
public:
    using OrderConfirmationDlgUI::OrderConfirmationDlgUI;
};
