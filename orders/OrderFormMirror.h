#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

#include "orders/core/AdvancedOrderForm.h"

class CustomButton;
class OrderBoardPanel;
class OrderBook;
class SelectedQuote;
class TIKOProStockCombo;
class wxCheckBox;
class wxChoice;
class wxKeyEvent;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;
class wxTopLevelWindow;
class wxWindow;

/// The controls of an order window whose rules are AdvancedOrderForm's. The
/// window owns them; the mirror only writes into them.
struct OrderFormControls
{
    wxTopLevelWindow* dialog = nullptr;
    wxChoice* side = nullptr;
    /// None in a window without an order type.
    OrderBoardPanel* orderType = nullptr;
    OrderBoardPanel* board = nullptr;
    OrderBoardPanel* validity = nullptr;
    TIKOProStockCombo* stock = nullptr;
    wxTextCtrl* price = nullptr;
    wxSpinButton* priceStepper = nullptr;
    wxSpinCtrl* volume = nullptr;
    CustomButton* allLimit = nullptr;
    CustomButton* allCash = nullptr;
    wxCheckBox* autoOrder = nullptr;
    wxStaticText* fractionLabel = nullptr;
    wxStaticText* stockValue = nullptr;
    wxStaticText* transFee = nullptr;
    wxStaticText* netCaption = nullptr;
    wxStaticText* net = nullptr;
    wxStaticText* available = nullptr;
    /// The dialog and the labels that take the side's colour.
    std::vector<wxWindow*> sideColoured;
    SelectedQuote* quote = nullptr;
    OrderBook* book = nullptr;
};

/// Copies what an AdvancedOrderForm holds into its window's controls after
/// every event. A field the user edits (stock, price, volume) is written
/// only when the form changed it since it was last written and the field
/// shows otherwise, so a field being edited keeps its text and caret while
/// other events (a reply, a selector) copy the rest. GUI thread only.
class OrderFormMirror
{
public:
    explicit OrderFormMirror(OrderFormControls controls);

    /// Copies the form; lays the dialog out when a control was shown or hidden.
    void Show(const AdvancedOrderForm& form);
    /// The next Show writes the form's stock text whatever the picker shows.
    void ForgetStock() { m_ShownStock.reset(); }
    const OrderFormControls& Controls() const { return m_Controls; }

    /// The direction of an Up (true) or Down (false) key; nothing, and the
    /// key passed on, for any other key.
    static std::optional<bool> StepKey(wxKeyEvent& event);
    /// Sets a window's label only when it differs, so an unchanged label
    /// costs the toolkit no new size.
    static void ShowLabel(wxWindow* window, const std::string& text);

private:
    OrderFormControls m_Controls;
    std::optional<FormColour> m_ShownBackground;
    std::optional<wxString> m_ShownStock;
    std::optional<wxString> m_ShownPrice;
    std::optional<int> m_ShownVolume;
};
