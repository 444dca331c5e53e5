#pragma once

#include <functional>
#include <optional>
#include <string>

#include <wx/datetime.h>

#include "engine/requests/account_threads.h"
#include "orders/CondOrderDialog3UI.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/core/AdvancedOrderForm.h"
#include "orders/core/CondOrderTicket.h"
#include "tables/DataTable.h"
#include "ui/NumberField.h"
#include "ui/PolledRequest.h"
#include "ui/TradingPinCheck.h"

class AppConfig;
class PriceSelectEvent;
class Servers;
class Session;
class TIKOProComboEvent;

/// The conditional order over its layout: account, side, stock, price on the
/// exchange's steps, volume, and the condition the server waits for (a
/// price, optionally with a volume, or a date and time), beside the stock's
/// quote box and ladder and ten preset volumes; the estimated value, fee and
/// amount payable or receivable follow the fields (AdvancedOrderForm's rules,
/// with the account's transaction limit for the fees).
///
/// OK checks the account's trading PIN (for the account in the picker only),
/// validates, collects the order (GetOrder) and ends with wxID_OK; the
/// owner sends it (ConditionalOrderSubmit). Cancel, Esc and the close box end
/// with wxID_CANCEL. Either end is also told to the OnEnd callback, for an
/// owner that shows the dialog without a modal loop.
///
/// No timer or thread of its own: the PIN check and the limit request poll
/// through their members, which cancel and join when the dialog goes. The
/// concerns and the settings outlive the dialog. GUI thread only.
class CondOrderDialog3 : public CondOrderDialog3UI
{
public:
    struct Services
    {
        OrderLayoutConcerns layout;
        const Servers& servers;
        const Session& session;
        AppConfig& settings;
        /// The main window's server clock: the date pickers run from it to a
        /// week later. None without a main window: no range.
        std::optional<wxDateTime> serverTime;
        /// "Now" for the date checks; empty: the exchange's time by the
        /// computer's clock (ExchangeNow).
        std::function<wxDateTime()> now;
    };
    /// Told the end code (wxID_OK once the order is collected, wxID_CANCEL).
    using OnEnd = std::function<void(int code)>;

    CondOrderDialog3(wxWindow* parent, const Services& services);
    ~CondOrderDialog3() override;

    /// The skin's look ("Dark", "Material" as translated, else the default).
    void ApplyTheme(const std::string& skin);
    /// Fills the form: side 0 Buy, 1 Sell (a larger value Buy); a stock
    /// shows its quote box and ladder ("-R" codes on the cash market) and asks
    /// for the limit; a volume of 1 or more with price 0 fixes the price at
    /// "0"; `condition` selects the page and choices (ConditionCode::Parse).
    /// An empty account only focuses the account picker.
    void SetOrder(bool active, const wxString& account, unsigned side, const wxString& stock, int price,
                  int volume, const wxString& condition, int priceCondition, int volumeCondition,
                  const wxString& timeCondition, const wxString& expiry);
    void SetOnEnd(OnEnd onEnd) { m_OnEnd = std::move(onEnd); }

    /// The side's colours on the dialog and its labels, the estimates again.
    void ApplySideColours(int side);
    /// The estimates from the fields as they stand.
    void UpdateOrderValue();
    /// Asks for the transaction limit when both are given.
    void RequestTransactionLimit(const std::string& account, const std::string& stock);
    /// The fields as the controls hold them.
    CondOrderEntry ReadEntry() const;
    /// The checks; the first failure focuses its control and says why ("Failed").
    bool ValidateFields();
    /// ValidateFields, then the dates against "now"; fills GetOrder.
    bool CollectOrder();
    /// The order the last successful CollectOrder filled.
    const CondOrderFields& GetOrder() const { return m_Order; }
    /// The account's PIN was verified by this dialog or before.
    bool IsPinValid() const { return m_PinValid; }
    bool IsLimitBusy() const { return m_LimitRequest.IsBusy(); }
    const AdvancedOrderForm& GetForm() const { return m_Form; }

protected:
    void OnOrderChoice(wxCommandEvent& event) override;
    void OnPriceKeyDown(wxKeyEvent& event) override;
    void OnPriceKillFocus(wxFocusEvent& event) override;
    void OnPriceSetFocus(wxFocusEvent& event) override;
    void OnPriceText(wxCommandEvent& event) override;
    void OnPriceSpinThumbTrack(wxSpinEvent& event) override;
    void OnPriceSpinDown(wxSpinEvent& event) override;
    void OnPriceSpinUp(wxSpinEvent& event) override;
    void OnVolumeKeyDown(wxKeyEvent& event) override;
    void OnVolumeKillFocus(wxFocusEvent& event) override;
    void OnVolumeSetFocus(wxFocusEvent& event) override;
    void OnVolumeSpin(wxSpinEvent& event) override;
    void OnDefaultVolRadio(wxCommandEvent& event) override;
    void OnDefaultVolSpin(wxSpinEvent& event) override;
    void OnSetDefaultClick(wxCommandEvent& event) override;
    void OnOkClick(wxCommandEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
    void OnDismiss() override;

private:
    void OnComboSelect(TIKOProComboEvent& event);
    void OnPriceSelect(PriceSelectEvent& event);
    void OnPinChecked(const TradingPinCheck::Result& result);
    /// Tells the customer why a PIN check did not verify the account (a
    /// cancelled prompt tells nothing); true when it did.
    bool TellPinOutcome(const TradingPinCheck::Result& result);
    void OnLimitReply(int status, const std::string& body);
    /// The quote box and ladder on "SQ."/"OB." + code + ".TN" for "-R" codes, else ".RG".
    void ShowStock(const wxString& stock);
    void UseStockList(const std::string& account);
    void FixTabOrder();
    /// The price and estimates of the form into the controls.
    void ShowPrice();
    void ShowEstimates();
    void StepPriceLater(bool up);
    void End(int code);
    wxDateTime Now() const;

    AdvancedOrderForm m_Form;
    Accounts& m_Accounts;
    ReferenceData& m_Reference;
    const Servers& m_Servers;
    const Session& m_Session;
    AppConfig& m_Settings;
    std::function<wxDateTime()> m_Now;
    OnEnd m_OnEnd;
    /// Written into the fields when the dialog is shown.
    double m_Price = 0;
    double m_PriceConditionValue = 0;
    double m_VolumeConditionValue = 0;
    NumberField m_PriceField;
    NumberField m_VolumeField;
    NumberField m_PriceConditionField;
    NumberField m_VolumeConditionField;
    bool m_PinValid = false;
    CondOrderFields m_Order;
    DataTable m_LimitReply;
    std::string m_LimitAccount;
    std::string m_LimitStock;
    // Last, so they go first: no reply reaches a dialog half destroyed.
    PolledRequest<thread_wrapper::postrequest_thread> m_LimitRequest{50};
    TradingPinCheck m_PinCheck;
};
