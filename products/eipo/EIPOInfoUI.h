#pragma once

#include "products/eipo/EIPOIssuerPane.h"
#include "ui/DialogBase.h"

class wxButton;

/// Layout of "Emiten Info": the issuer's header and sheet, and "Close". The
/// handlers' default bodies do nothing. Always without a parent, id any
/// and the default dialog style.
class EIPOInfoUI : public DialogBase
{
public:
    EIPOInfoUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    ~EIPOInfoUI() override;

    EIPOIssuerPane m_Issuer;
    wxButton* m_CloseButton = nullptr;

protected:
    virtual void OnProspectusDClick(wxMouseEvent& /*event*/) {}
    virtual void OnSummaryProspectusDClick(wxMouseEvent& /*event*/) {}
    virtual void OnAdditionalInfoDClick(wxMouseEvent& /*event*/) {}
    virtual void OnFinalInfoDClick(wxMouseEvent& /*event*/) {}
    virtual void OnClose(wxCommandEvent& /*event*/) {}

private:
    void BindHandlers(bool bind);
};
