#pragma once

#include <initializer_list>
#include <locale>
#include <memory>
#include <string>

#include "panels/market/OrderTracking.h"
#include "ui/BaseMenuPanelUI.h"
#include "ui/NumberField.h"

class Accounts;
class CustomButton;
class ReferenceData;
class Subscriptions;
class TIKOProStockCombo;
class wxBoxSizer;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

/// "Order Queue" (window type 14): a stock, a price, a side ("B", "O") and
/// a board ("RG", "TN", "NG") in the top row, and View shows the orders
/// queued there; a status choice ("All", "Q", "C", "D") narrows them. The
/// saved state is the key shown, so a restored window shows the same queue.
/// The concerns outlive the panel. GUI thread only.
class OrderQueue : public BaseMenuPanelUI
{
public:
    OrderQueue(wxWindow* parent, Subscriptions& subscriptions, ReferenceData& reference, Accounts& accounts,
               const std::locale& numbers, OrderTracking::CommandOfKey commandOfKey, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    /// The View button: shows the queue of the inputs, or tells what is
    /// wrong with them ("Please Input the Correct Stock Code", "Please Input
    /// the Correct Price") and keeps the queue shown.
    void OnView(wxCommandEvent& event);
    /// The status choice's text becomes the grid's filter (from its next refresh).
    void OnStatusChoice(wxCommandEvent& event);

    void ApplyTheme(const std::string& skin) override;
    /// The key shown; "" for none.
    wxString GetParam() const override;
    /// Fills the inputs from code.board.side.price (choices matched ignoring
    /// case) and shows that key as given, unchecked; true. An empty param
    /// shows nothing and leaves the inputs as they are.
    bool SetParam(const wxString& param) override;

    TIKOProStockCombo& GetStockPicker() { return *m_StockPicker; }
    wxTextCtrl& GetPriceField() { return *m_PriceField; }
    wxChoice& GetSideChoice() { return *m_SideChoice; }
    wxChoice& GetBoardChoice() { return *m_BoardChoice; }
    wxChoice& GetStatusChoice() { return *m_StatusChoice; }
    CustomButton& GetViewButton() { return *m_ViewButton; }
    OrderTracking& GetTracking() { return *m_Tracking; }

    /// The look both order queue windows give their top row and grid.
    static void ApplyQueueTheme(wxWindow& panel, std::initializer_list<wxStaticText*> labels,
                                CustomButton& view, OrderTracking& tracking, const std::string& skin);
    /// A stretching spacer, then the status choice ("All", "Q", "C", "D";
    /// "All" shown, as the filter starts) at the end of `row`.
    static wxChoice* AddStatusChoice(wxWindow& panel, wxBoxSizer& row);
    /// Fills `panel`'s client area with its background colour.
    static void FillBackground(wxWindow& panel, wxEraseEvent& event);

protected:
    void OnEraseBackground(wxEraseEvent& event) override;

private:
    TIKOProStockCombo* m_StockPicker = nullptr;
    wxStaticText* m_PriceLabel = nullptr;
    wxTextCtrl* m_PriceField = nullptr;
    wxChoice* m_SideChoice = nullptr;
    wxChoice* m_BoardChoice = nullptr;
    CustomButton* m_ViewButton = nullptr;
    wxChoice* m_StatusChoice = nullptr;
    OrderTracking* m_Tracking = nullptr;
    /// The price is read whole in the user's number format.
    std::unique_ptr<NumberField> m_Price;
};
