#pragma once

#include "orders/OrderLayoutConcerns.h"
#include "ui/DialogBase.h"

class OrderBook;
class SelectedQuote;
class wxButton;
class wxStaticText;
class wxTextCtrl;

/// Layout of the amendment of an open order: the order's seven fields as
/// caption and value pairs, the new price ("0") and the new volume (empty),
/// "Amend" (wxID_OK) and "Cancel" (wxID_CANCEL) on the left; the stock's
/// quote box over its order-book ladder on the right.
///
/// The dialog's init event and the two buttons reach virtual handlers that
/// skip: without a window class the buttons end the dialog through
/// DialogBase (wxID_OK through Accept, wxID_CANCEL through OnDismiss). The
/// layout sets no stock. GUI thread only; the concerns outlive the dialog.
class AmendDlgUI : public DialogBase
{
public:
    static constexpr long DefaultStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX;

    AmendDlgUI(wxWindow* parent, const OrderLayoutConcerns& concerns, wxWindowID id = wxID_ANY,
               const wxString& title = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = DefaultStyle);
    ~AmendDlgUI() override;

    // The controls in creation order; the window class and tests read them.
    wxStaticText* m_IdxCaption = nullptr;
    wxStaticText* m_IdxLabel = nullptr;
    wxStaticText* m_CommandCaption = nullptr;
    wxStaticText* m_CommandLabel = nullptr;
    wxStaticText* m_StockCaption = nullptr;
    wxStaticText* m_StockLabel = nullptr;
    wxStaticText* m_PriceCaption = nullptr;
    wxStaticText* m_PriceLabel = nullptr;
    wxStaticText* m_VolumeCaption = nullptr;
    wxStaticText* m_VolumeLabel = nullptr;
    wxStaticText* m_BoardCaption = nullptr;
    wxStaticText* m_BoardLabel = nullptr;
    wxStaticText* m_ExpiryCaption = nullptr;
    wxStaticText* m_ExpiryLabel = nullptr;
    wxStaticText* m_NewPriceCaption = nullptr;
    wxTextCtrl* m_NewPriceText = nullptr;
    wxStaticText* m_NewVolumeCaption = nullptr;
    wxTextCtrl* m_NewVolumeText = nullptr;
    wxButton* m_AmendButton = nullptr;
    wxButton* m_CancelButton = nullptr;
    SelectedQuote* m_QuoteBox = nullptr;
    OrderBook* m_OrderBook = nullptr;

protected:
    virtual void OnInitDialog(wxInitDialogEvent& event) { event.Skip(); }
    virtual void OnAmendClick(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCancelClick(wxCommandEvent& event) { event.Skip(); }

private:
    void BindHandlers(bool bind);
};
