#pragma once

#include "ui/DialogBase.h"

class CustomButton;
class TIKOProAccountCombo;
class wxButton;
class wxDatePickerCtrl;
class wxFocusEvent;
class wxStaticText;
class wxTextCtrl;

/// Layout of the cash withdrawal dialog: one column of labelled rows
/// (account picker 1000, PIN, name, e-mail, investor account, pay date,
/// amount with "Max Cash", amount in words, bank, bank name, account
/// holder), the Indonesian and English notices with their own line breaks,
/// and "Submit" 1001, "Clear" 1002, "Cancel" 1003.
///
/// Leaving the amount field and "Max Cash" reach virtual handlers that skip;
/// the dialog binds its three buttons itself. GUI thread only.
class CashWithdrawDialogUI : public DialogBase
{
public:
    static constexpr int AccountId = 1000;
    static constexpr int SubmitId = 1001;
    static constexpr int ClearId = 1002;
    static constexpr int CancelId = 1003;
    /// Shown as they stand: each "\n" breaks the line, nothing re-wraps them.
    static constexpr const char* IndonesianNotice =
        "Permohonan penarikan dana ini akan diproses apabila saldo di Rekening Dana Nasabah mencukupi. "
        "Permohonan \npenarikan dana harus diterima selambat-lambatnya pukul 12:00 WIB pada satu hari kerja "
        "sebelumnya (T-1) dan \nakan dijalankan setelah Customer Service berhasil melakukan konfirmasi "
        "sebelum "
        "tanggal penarikan dana.";
    static constexpr const char* EnglishNotice =
        "This cashwithdrawal will be processed if balance in Investor Account is available. Fund withdrawal "
        "request must\nbe received before 12:00 WIB, at least one working day before (T-1), and will proceed "
        "after Customer Service\nable to confirm before fund withdrawal date.";

    CashWithdrawDialogUI(wxWindow* parent, wxWindowID id, const wxString& title);
    ~CashWithdrawDialogUI() override;

    TIKOProAccountCombo* m_AccountCombo = nullptr;
    wxTextCtrl* m_PinText = nullptr;
    wxStaticText* m_NameValue = nullptr;
    wxStaticText* m_EmailValue = nullptr;
    wxStaticText* m_InvestorValue = nullptr;
    wxDatePickerCtrl* m_PayDate = nullptr;
    wxTextCtrl* m_AmountText = nullptr;
    wxButton* m_MaxCashButton = nullptr;
    wxTextCtrl* m_WordsText = nullptr;
    wxStaticText* m_BankValue = nullptr;
    wxStaticText* m_BankNameValue = nullptr;
    wxStaticText* m_HolderValue = nullptr;
    wxStaticText* m_IndonesianNotice = nullptr;
    wxStaticText* m_EnglishNotice = nullptr;
    CustomButton* m_SubmitButton = nullptr;
    CustomButton* m_ClearButton = nullptr;
    CustomButton* m_CancelButton = nullptr;

protected:
    virtual void OnAmountKillFocus(wxFocusEvent& event);
    virtual void OnMaxCashClick(wxCommandEvent& event) { event.Skip(); }
};
