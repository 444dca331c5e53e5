#pragma once

#include <functional>
#include <locale>
#include <memory>
#include <string>

#include "orders/AmendDlgUI.h"
#include "orders/OrderLayoutConcerns.h"
#include "orders/OrderListHost.h"
#include "ui/NumberField.h"

/// The amendment of one open order: shows the order (IDX number, command,
/// stock, price, volume in lots, board, expiry) with its stock's quote box
/// and ladder on the regular market, and takes a new price and volume.
/// Amend first has both fields read (NumberField: a text that does not read
/// is said and nothing more happens), asks "Are you sure?", checks the two
/// values (AmendTicket) and ends
/// with 5100, m_NewPrice and m_NewVolume then holding them as plain digits;
/// Cancel, Esc and the close box end with 16. A refusal keeps the dialog
/// open with what was typed. The concerns outlive the dialog. GUI thread only.
class AmendDlg : public AmendDlgUI
{
public:
    static constexpr int Amended = 5100;
    static constexpr int Cancelled = 16;
    /// Told the new values the moment Amend accepts them, while the dialog still stands.
    using OnAmended = std::function<void(const AmendedValues& amended)>;

    /// The dialog for `order` over `parent` (its command code shown as the
    /// side the customer reads), shown modally; `onAmended` sends the
    /// amendment on the customer's click, before the dialog is taken down.
    /// Returns the ended dialog, hidden: the caller lets it go once the
    /// amendment's answer is told, since its teardown would hold the screen
    /// for milliseconds while the reply comes in.
    static std::unique_ptr<AmendDlg> Ask(wxWindow& parent, const OrderLayoutConcerns& concerns,
                                         const std::string& skin, const AmendOrder& order,
                                         OnAmended onAmended);

    /// `skin` goes to the quote box and the ladder; `id` is not used: the
    /// dialog takes an id of its own.
    AmendDlg(wxWindow* parent, const OrderLayoutConcerns& concerns, const std::string& skin,
             wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
             const wxSize& size = wxDefaultSize);

    /// The order to amend, all texts: `command` "0" B, "1" S, "2" MB, "3" SS;
    /// `price` a whole number ("0" for FAK and FOK); `volume` in lots;
    /// `expiry` "Day", "Session", "FAK" or "FOK".
    void SetOrder(const wxString& idx, const wxString& command, const wxString& stock, const wxString& price,
                  const wxString& volume, const wxString& board, const wxString& expiry);

    wxString m_OldPrice;
    wxString m_OldVolume;
    /// After 5100: the new values, digits only.
    wxString m_NewPrice;
    wxString m_NewVolume;
    /// Runs with the new values as Amend accepts them, before the dialog ends.
    void SetOnAmended(OnAmended onAmended) { m_OnAmended = std::move(onAmended); }

protected:
    /// Stops the event: the validators never write into the fields.
    void OnInitDialog(wxInitDialogEvent& event) override;
    void OnAmendClick(wxCommandEvent& event) override;
    void OnCancelClick(wxCommandEvent& event) override;
    void OnDismiss() override;

private:
    std::locale m_Numbers;
    NumberField m_NewPriceField;
    NumberField m_NewVolumeField;
    OnAmended m_OnAmended;
};
