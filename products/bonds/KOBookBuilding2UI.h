#pragma once

#include <wx/event.h>
#include <wx/string.h>

#include "ui/DialogBase.h"

class wxButton;
class wxCheckBox;
class wxRichTextCtrl;
class wxStaticText;
class wxTextCtrl;

/// Layout of "Book Building": on the left the boxes "Informasi Nasabah",
/// "Informasi Produk" and "Informasi Pemesanan" (with the three bid rows:
/// range label, "-", volume field, "+"), on the right the terms text and the
/// agreement box, "Back to Product List" and "Submit" below. Every window has
/// id any. The handlers' default bodies let the event go on; the destructor
/// unbinds them.
class KOBookBuilding2UI : public DialogBase
{
public:
    KOBookBuilding2UI(wxWindow* parent, wxWindowID id = wxID_ANY, const wxString& title = "Book Building",
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxDEFAULT_DIALOG_STYLE | wxTAB_TRAVERSAL);
    ~KOBookBuilding2UI() override;

    wxStaticText* m_SidText = nullptr;
    wxStaticText* m_RdnText = nullptr;
    wxStaticText* m_SreNumberText = nullptr;
    wxStaticText* m_CustomerNameText = nullptr;
    wxStaticText* m_IssuerText = nullptr;
    wxStaticText* m_ProductNameText = nullptr;
    wxStaticText* m_RatingText = nullptr;
    wxStaticText* m_TradingAccountText = nullptr;
    wxStaticText* m_RdnBalanceText = nullptr;
    wxStaticText* m_BidRangeText1 = nullptr;
    wxButton* m_MinusButton1 = nullptr;
    wxTextCtrl* m_VolumeText1 = nullptr;
    wxButton* m_PlusButton1 = nullptr;
    wxStaticText* m_BidRangeText2 = nullptr;
    wxButton* m_MinusButton2 = nullptr;
    wxTextCtrl* m_VolumeText2 = nullptr;
    wxButton* m_PlusButton2 = nullptr;
    wxStaticText* m_BidRangeText3 = nullptr;
    wxButton* m_MinusButton3 = nullptr;
    wxTextCtrl* m_VolumeText3 = nullptr;
    wxButton* m_PlusButton3 = nullptr;
    /// Below the bids, hidden while empty: a bid the dialog changed.
    wxStaticText* m_BidNote = nullptr;
    wxStaticText* m_StampDutyText = nullptr;
    wxStaticText* m_EstimateText = nullptr;
    wxRichTextCtrl* m_TermsText = nullptr;
    wxCheckBox* m_AgreeCheck = nullptr;
    wxButton* m_BackButton = nullptr;
    wxButton* m_SubmitButton = nullptr;

protected:
    virtual void OnMinus1(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVolumeKeyDown1(wxKeyEvent& event) { event.Skip(); }
    virtual void OnVolumeKillFocus1(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPlus1(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMinus2(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVolumeKeyDown2(wxKeyEvent& event) { event.Skip(); }
    virtual void OnVolumeKillFocus2(wxFocusEvent& event) { event.Skip(); }
    virtual void OnPlus2(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMinus3(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVolumeKeyDown3(wxKeyEvent& event) { event.Skip(); }
    virtual void OnPlus3(wxCommandEvent& event) { event.Skip(); }
    virtual void OnBack(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSubmit(wxCommandEvent& event) { event.Skip(); }
    virtual void OnVolumeKillFocus3(wxFocusEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
