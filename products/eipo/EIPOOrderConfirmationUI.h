#pragma once

#include "products/eipo/EIPOOrderSummary.h"
#include "ui/DialogBase.h"

/// Layout of "Order ConfirmationConfirmation": the order, its three declarations, "Send" and "Close". The
/// handlers' default bodies skip. Always id any and the default dialog style.
class EIPOOrderConfirmationUI : public DialogBase
{
public:
    EIPOOrderConfirmationUI(wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = wxDEFAULT_DIALOG_STYLE);
    ~EIPOOrderConfirmationUI() override;

    EIPOOrderSummary m_Summary{this};
    wxStaticText* m_Affiliated = nullptr;
    wxStaticText* m_Beneficial = nullptr;
    wxStaticText* m_Employee = nullptr;

protected:
    virtual void OnSend(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClose(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
