/*
 * Fills in the behaviour of the PIN prompt that the base class lays out. The base's events arrive
 * in the overridden handlers: Enter and OK stop the watch timer and accept, and the picker's and
 * field's texts are then copied into m_Account and m_Pin. With the watch on, a timer tick can end
 * the prompt instead, as soon as the account's PIN counts as valid.
 */
#include "ui/InputPinDlg.h"

#include <initializer_list>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "engine/accounts/Accounts.h"
#include "ui/TIKOProAccountCombo.h"
#include "ui/TIKOProComboEvent.h"

namespace
{
constexpr int PinPickerPopupHeight = 60;
} // namespace

InputPinDlg::InputPinDlg(wxWindow* parent, Accounts& accounts, wxWindowID /*id*/, bool watch)
    : InputPinDlgUI(parent, wxID_ANY, "Input PIN"), m_Accounts(accounts)
{
    m_AccountCombo->SetPopupMaxHeight(PinPickerPopupHeight);
    m_AccountCombo->SetDataTable(&m_Accounts.GetAccountTable());
    ApplyTheme();
    Bind(EVT_TIKOPRO_COMBO, &InputPinDlg::OnAccountChosen, this, ID_ACCOUNT);
    // The picker and the field are realised by the first pass of the event loop.
    CallAfter([this] { SetTabOrder(); });
    if (watch)
        m_WatchTimer.Start(WatchMilliseconds);
}

void InputPinDlg::ApplyTheme()
{
    for (wxWindow* window : std::initializer_list<wxWindow*>{this, m_AccountLabel, m_PinLabel})
    {
        window->SetBackgroundColour(*wxBLACK);
        window->SetForegroundColour(*wxWHITE);
    }
}

void InputPinDlg::SetTabOrder()
{
    // Each control is placed after one already in position, so the calls keep this order: picker,
    // PIN, OK, Cancel.
    m_PinText->MoveAfterInTabOrder(m_AccountCombo);
    m_OkButton->MoveAfterInTabOrder(m_PinText);
    m_CancelButton->MoveAfterInTabOrder(m_OkButton);
}

void InputPinDlg::SetAccount(const wxString& account)
{
    m_AccountCombo->SetText(account);
    m_Account = account;
    // An empty account leaves the focus alone, as the picker still needs a choice.
    if (!account.empty())
        m_PinText->SetFocus();
}

void InputPinDlg::KeepAccount()
{
    m_AccountCombo->Disable();
    m_PinText->SetFocus();
}

bool InputPinDlg::TransferDataFromWindow()
{
    m_Account = m_AccountCombo->GetValue();
    m_Pin = m_PinText->GetValue();
    return true;
}

void InputPinDlg::OnPinEnter(wxCommandEvent& /*event*/)
{
    m_WatchTimer.Stop();
    Accept();
}

void InputPinDlg::OnOkClick(wxCommandEvent& /*event*/)
{
    m_WatchTimer.Stop();
    Accept();
}

void InputPinDlg::OnWatchTimer(wxTimerEvent& /*event*/)
{
    // This asks about m_Account as last set, not the picker's present text. Any answer but 1 waits
    // for the next tick.
    if (m_Accounts.GetPinValid(std::string(m_Account.utf8_str())) != 1)
        return;
    m_WatchTimer.Stop();
    EndWith(wxID_YES);
}

void InputPinDlg::OnAccountChosen(TIKOProComboEvent& /*event*/)
{
    m_PinText->SetFocus();
}
