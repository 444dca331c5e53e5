#pragma once

#include <wx/string.h>

#include "ui/InputPinDlgUI.h"

class Accounts;
class TIKOProComboEvent;

/// The prompt for an account's trading PIN. It only collects the account and
/// the PIN; the caller checks them with the server (TradingPinCheck does the
/// whole round for most callers).
///
/// ShowPrompt() ends with
///  - wxID_OK: accepted with OK or Enter in the PIN field; m_Account holds
///    the picker's text and m_Pin the PIN as typed (not checked here);
///  - wxID_YES: with `watch`, the PIN of m_Account became verified while the
///    prompt was open (another window's check), checked every 500 ms;
///  - wxID_CANCEL: "Cancel", Esc or the close box.
///
/// The window id given is not used: the prompt is always window -1.
/// `accounts` (its account table, bound to the picker) outlives the dialog.
/// GUI thread only; made for one ShowPrompt().
class InputPinDlg : public InputPinDlgUI
{
public:
    /// Milliseconds between two looks at the PIN flag while watching.
    static constexpr int WatchMilliseconds = 500;

    InputPinDlg(wxWindow* parent, Accounts& accounts, wxWindowID id, bool watch);

    /// Puts the account into the picker's text and into m_Account; a known
    /// account sends the focus to the PIN field.
    void SetAccount(const wxString& account);
    /// The account stays the one set: the picker shows it but takes no other
    /// (for an action of a window bound to the account it shows).
    void KeepAccount();

    /// The account asked about; replaced by the picker's text on accept.
    wxString m_Account;
    /// The PIN as typed, set on accept.
    wxString m_Pin;

protected:
    void OnPinEnter(wxCommandEvent& event) override;
    void OnOkClick(wxCommandEvent& event) override;
    void OnWatchTimer(wxTimerEvent& event) override;
    bool TransferDataFromWindow() override;

private:
    /// Choosing an account leaves m_Account alone until accept.
    void OnAccountChosen(TIKOProComboEvent& event);
    void ApplyTheme();
    void SetTabOrder();

    Accounts& m_Accounts;
};
