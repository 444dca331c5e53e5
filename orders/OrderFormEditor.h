#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/string.h>

#include "orders/PresetVolumes.h"
#include "orders/core/AdvancedOrderForm.h"

class AppConfig;
class DataTable;
class CustomButton;
class NumberField;
class OrderBoardPanel;
class OrderBook;
class ReferenceData;
class SelectedQuote;
class TIKOProAccountCombo;
class TIKOProStockCombo;
class wxCheckBox;
class wxChoice;
class wxFocusEvent;
class wxKeyEvent;
class wxSpinButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;
class wxTopLevelWindow;
class wxWindow;

/// The controls of an order window whose rules are AdvancedOrderForm's. The
/// window owns them; OrderFormEditor reads and writes them.
struct OrderFormControls
{
    wxTopLevelWindow* dialog = nullptr;
    TIKOProAccountCombo* account = nullptr;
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
    CustomButton* execute = nullptr;
    PresetVolumes::Radios presetRadios{};
    PresetVolumes::Spins presetSpins{};
    /// The first preset radio's id; spin n's is radio n's + 1.
    int firstPresetId = 0;
    /// The labels that name the price and the volume field in messages.
    wxWindow* priceCaption = nullptr;
    wxWindow* volumeCaption = nullptr;
    /// The automatic order's fraction count.
    wxSpinCtrl* fractions = nullptr;
};

/// What the order windows over AdvancedOrderForm do alike with their
/// controls: the controls' set-up, the editing events (price, stepper,
/// volume, presets, Enter) handed to the form, and the copy of the form into
/// the controls after every event. A field the user edits (stock, price,
/// volume) is written only when the form changed it since it was last
/// written and the field shows otherwise, so a field being edited keeps its
/// text and caret while other events (a reply, a selector) copy the rest.
///
/// A member of the window; the form, the controls and the settings outlive
/// it. GUI thread only.
class OrderFormEditor
{
public:
    OrderFormEditor(AdvancedOrderForm& form, AppConfig& settings, OrderFormControls controls);
    ~OrderFormEditor();

    /// The stepper's range; the price, volume and fraction fields read in the
    /// form's locale (NumberField; the price's filter writes `price` when the
    /// dialog is shown), the presets too; the ladder's order actions off, the
    /// account picker's table, the presets and the default volume from the settings.
    void SetUp(double& price, DataTable& accountTable);
    /// Before Execute acts: the price, volume and fraction fields read
    /// cleanly or are empty; else one of them said why and nothing may go.
    bool ValidateFields();
    /// The price, the volume (lots) and the fraction count as their fields
    /// read now; nothing for a field that does not read cleanly.
    std::optional<double> TypedPrice() const;
    std::optional<int> TypedVolume() const;
    std::optional<int> TypedFractions() const;
    /// The window's colours and the skin of its quote box and ladder: the
    /// dialog black, `texts` in light text, `panels` on black, the buttons
    /// black with light text.
    void Paint(const std::string& skin, std::initializer_list<wxWindow*> texts,
               std::initializer_list<wxWindow*> panels, std::initializer_list<CustomButton*> buttons);
    /// The stock picker lists the one-day stocks for a one-day account.
    void UseStockList(ReferenceData& reference, bool oneDay);

    /// Copies the form; lays the dialog out when a control was shown or hidden.
    void Show();
    /// Buy or Sell with the side's colours and labels; lays the dialog out
    /// and gives the stock picker the focus.
    void ApplySide(int side);
    /// A price picked in the ladder: the form takes it (a limit order only) and the controls follow.
    void SelectPrice(int price);
    /// Looks `stock` up in the stock picker: true only when the picker then
    /// shows that very code, since its search ends in a fuzzy one; "" finds nothing.
    bool FindStock(const wxString& stock);
    /// The next Show writes the form's stock text whatever the picker shows.
    void ForgetStock() { m_ShownStock.reset(); }

    /// Up and Down in the price field step the price; other keys pass on.
    void OnPriceKey(wxKeyEvent& event);
    /// The price field's text changed.
    void OnPriceText(const wxString& text);
    /// The stepper's line-up or line-down: vetoed, the step taken once the click is over.
    void OnStepper(wxSpinEvent& event, bool up);
    /// Up and Down in the volume field step it by a lot; other keys pass on.
    void OnVolumeKey(wxKeyEvent& event);
    /// The volume field's value into the form.
    void TakeVolume();
    /// The automatic opposite order's box as the customer ticked it, into the form.
    void TakeAutoTick();
    /// The price field gained the focus: its text is selected once the toolkit is done.
    void SelectPriceLater(wxFocusEvent& event);
    /// A spin field gained the focus: its text is selected once the toolkit is done.
    void SelectLater(wxFocusEvent& event);
    /// All Limit: the form's AllLimit, then the copy into the controls.
    void AllLimit();
    /// All Cash: the form's AllCash, then the copy into the controls.
    void AllCash();
    /// Clear: the form's Clear, then the copy into the controls.
    void Clear();
    /// A preset radio (by its id): the default preset, kept in the settings, and the volume.
    void ChoosePreset(int radioId);
    /// A preset spin (by its id): that preset's volume, kept in the settings.
    void ChangePreset(int spinId);
    /// Enter with a stock: in the price field with a price above 0 the
    /// volume gets the focus; in the volume field with at least 1 lot Execute
    /// gets it (Enter itself never sends). `command` is the key's shortcut ("": none),
    /// which gets nothing here.
    void OnEnter(const wxKeyEvent& event, const std::string& command);

    /// The direction of an Up (true) or Down (false) key; nothing, and the
    /// key passed on, for any other key.
    static std::optional<bool> StepKey(wxKeyEvent& event);
    /// Sets a window's label only when it differs, so an unchanged label
    /// costs the toolkit no new size.
    static void ShowLabel(wxWindow* window, const std::string& text);
    /// Widens `label` to its whole text, its box laid out again; true when it grew.
    static bool FitWhole(wxWindow& label);

private:
    AdvancedOrderForm& m_Form;
    AppConfig& m_Settings;
    OrderFormControls m_Controls;
    std::unique_ptr<NumberField> m_PriceField;
    std::unique_ptr<NumberField> m_VolumeField;
    std::unique_ptr<NumberField> m_FractionField;
    std::optional<bool> m_OneDayList;
    std::optional<FormColour> m_ShownBackground;
    std::optional<wxString> m_ShownStock;
    std::optional<wxString> m_ShownPrice;
    std::optional<int> m_ShownVolume;
};
