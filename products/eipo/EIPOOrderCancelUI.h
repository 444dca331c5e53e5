#pragma once

#include "products/eipo/EIPOOrderSummary.h"
#include "ui/DialogBase.h"

/// Layout of "Cancel Order": the order to cancel, "Send" and "Close". The handlers'
/// default bodies skip. Always id any and the default dialog style.
class EIPOOrderCancelUI : public DialogBase
{
public:
    EIPOOrderCancelUI(wxWindow* parent, wxWindowID id, const wxString& title,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE);
    ~EIPOOrderCancelUI() override;

    EIPOOrderSummary m_Summary{this};

protected:
    virtual void OnSend(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClose(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
