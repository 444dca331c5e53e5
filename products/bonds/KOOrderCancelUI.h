#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include "ui/DialogBase.h"

class wxButton;
class wxStaticText;

/// Layout of "Cancel Order": six rows, "Order Id", "Name" and the three
/// bids' rates with their volumes, then "Back to Order List" and "Proceed
/// Cancel Order". Every window has id any. The handlers' default bodies let
/// the event go on; the destructor unbinds them.
class KOOrderCancelUI : public DialogBase
{
public:
    KOOrderCancelUI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Cancel Order",
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~KOOrderCancelUI() override;

    wxStaticText* m_OrderIdText = nullptr;
    wxStaticText* m_NameText = nullptr;
    wxStaticText* m_BidLabel1 = nullptr;
    wxStaticText* m_BidVolumeText1 = nullptr;
    wxStaticText* m_BidLabel2 = nullptr;
    wxStaticText* m_BidVolumeText2 = nullptr;
    wxStaticText* m_BidLabel3 = nullptr;
    wxStaticText* m_BidVolumeText3 = nullptr;
    wxButton* m_BackButton = nullptr;
    wxButton* m_ProceedButton = nullptr;

protected:
    virtual void OnBack(wxCommandEvent& event) { event.Skip(); }
    virtual void OnProceed(wxCommandEvent& event) { event.Skip(); }
};
