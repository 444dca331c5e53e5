/*
 * Creates the dialog's controls, arranges them in one column and routes two events to virtual
 * handlers. Text makes the labels and LabelledRow pairs a label with its control, which gives the
 * rows a common split. The controls are public members that a derived dialog fills and reads; it
 * changes behaviour by overriding the handlers.
 */
#include "panels/account/CashWithdrawDialogUI.h"

#include <initializer_list>

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"

namespace
{
const long Centred = wxALIGN_CENTER_VERTICAL | wxALL;

/// A label, unwrapped, as every text of the layout is made.
wxStaticText* Text(wxWindow* parent, const wxString& label)
{
    // Without auto-resize, a later SetLabel changes the text but not the control's size, so the
    // column keeps its widths when account data arrives.
    return new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
}

/// A row of the column: `label` (proportion 1) and `value` (3).
wxBoxSizer* LabelledRow(wxWindow* parent, const wxString& label, wxWindow* value, long valueFlags = Centred)
{
    // With 400 pixels to share, the label gets about 100 and the value about 300, borders
    // included.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Text(parent, label), 1, Centred, 2);
    row->Add(value, 3, valueFlags, 2);
    return row;
}
} // namespace

// The controls are children of the dialog and are destroyed with it. They are created in the order
// of the rows, which is also the order in which Tab visits those that take focus. Member pointers
// are set before SetSizer, so a derived constructor can use them all.
CashWithdrawDialogUI::CashWithdrawDialogUI(wxWindow* parent, wxWindowID id, const wxString& title)
    : DialogBase(parent, id, title, wxDefaultPosition, wxDefaultSize,
                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
{
    SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    auto* column = new wxBoxSizer(wxVERTICAL);

    m_AccountCombo = new TIKOProAccountCombo(this, AccountId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                             wxCB_READONLY | wxTE_PROCESS_ENTER | wxALIGN_CENTER_VERTICAL |
                                                 wxTAB_TRAVERSAL);
    column->Add(LabelledRow(this, "Account:", m_AccountCombo, wxEXPAND | wxALL), 1, wxEXPAND | wxALL, 2);
    m_PinText =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PASSWORD);
    column->Add(LabelledRow(this, "PIN:", m_PinText), 1, wxEXPAND | wxALL, 2);
    m_NameValue = Text(this, wxEmptyString);
    column->Add(LabelledRow(this, "Name:", m_NameValue), 1, wxEXPAND | wxALL, 2);
    m_EmailValue = Text(this, wxEmptyString);
    column->Add(LabelledRow(this, "E-Mail:", m_EmailValue), 1, wxEXPAND | wxALL, 2);
    m_InvestorValue = Text(this, wxEmptyString);
    column->Add(LabelledRow(this, "Investor Account:", m_InvestorValue), 1, wxEXPAND | wxALL, 2);
    // An invalid initial date makes the picker start at today; the derived dialog narrows it to
    // one day.
    m_PayDate = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                     wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
    column->Add(LabelledRow(this, "Request Date:", m_PayDate), 1, wxEXPAND | wxALL, 2);

    // Built by hand because it holds three items. Their proportions 1, 2 and 1 add up to the 1 and
    // 3 of LabelledRow, so the amount lines up with the fields above and below.
    auto* amountRow = new wxBoxSizer(wxHORIZONTAL);
    amountRow->Add(Text(this, "Amount:"), 1, Centred, 2);
    m_AmountText = new wxTextCtrl(this, wxID_ANY, "0");
    amountRow->Add(m_AmountText, 2, Centred, 2);
    m_MaxCashButton = new wxButton(this, wxID_ANY, "Max Cash");
    amountRow->Add(m_MaxCashButton, 1, wxALL, 1);
    column->Add(amountRow, 1, wxEXPAND | wxALL, 2);

    m_WordsText = new wxTextCtrl(this, wxID_ANY, wxEmptyString);
    column->Add(LabelledRow(this, "In Words:", m_WordsText), 1, wxEXPAND | wxALL, 5);
    m_BankValue = Text(this, wxEmptyString);
    column->Add(LabelledRow(this, "Bank:", m_BankValue), 1, wxEXPAND | wxALL, 2);
    m_BankNameValue = Text(this, wxEmptyString);
    column->Add(LabelledRow(this, "Bank Name:", m_BankNameValue), 1, wxEXPAND | wxALL, 2);
    m_HolderValue = Text(this, wxEmptyString);
    column->Add(LabelledRow(this, "Account Holder:", m_HolderValue), 1, wxEXPAND | wxALL, 2);

    m_IndonesianNotice = Text(this, IndonesianNotice);
    m_IndonesianNotice->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    m_EnglishNotice = Text(this, EnglishNotice);
    m_EnglishNotice->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL));
    for (wxStaticText* notice : {m_IndonesianNotice, m_EnglishNotice})
    {
        notice->SetForegroundColour(wxColour(255, 255, 255));
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(notice, 3, Centred, 2);
        // Proportion 0 keeps the notice at the height of its text, while the field rows, with
        // proportion 1, share the remaining height equally.
        column->Add(row, 0, wxEXPAND | wxALL, 2);
    }

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_SubmitButton = new CustomButton(this, SubmitId, "Submit", wxDefaultPosition, wxDefaultSize, 0);
    m_ClearButton = new CustomButton(this, ClearId, "Clear", wxDefaultPosition, wxDefaultSize, 0);
    m_CancelButton = new CustomButton(this, CancelId, "Cancel", wxDefaultPosition, wxDefaultSize, 0);
    for (CustomButton* button : {m_SubmitButton, m_ClearButton, m_CancelButton})
        buttons->Add(button, 1, wxEXPAND | wxALL, 2);
    column->Add(buttons, 0, wxEXPAND | wxALL, 2);

    SetSizer(column);
    Layout();
    // Sizes the dialog to the column's minimum. This comes last, when every row is in place; a row
    // added afterwards would not be counted.
    column->Fit(this);

    // Focus events do not propagate to parent windows, so the handler is bound on the text control
    // itself. The member pointer names this class, but the call is virtual and reaches the derived
    // override.
    m_AmountText->Bind(wxEVT_KILL_FOCUS, &CashWithdrawDialogUI::OnAmountKillFocus, this);
    m_MaxCashButton->Bind(wxEVT_BUTTON, &CashWithdrawDialogUI::OnMaxCashClick, this);
}

// The derived part of the dialog is already gone here, while the child controls live until the
// window base class destroys them. Unbinding keeps a late focus loss from calling into a
// half-destroyed dialog. The arguments must match those given to Bind, or nothing is removed.
CashWithdrawDialogUI::~CashWithdrawDialogUI()
{
    m_AmountText->Unbind(wxEVT_KILL_FOCUS, &CashWithdrawDialogUI::OnAmountKillFocus, this);
    m_MaxCashButton->Unbind(wxEVT_BUTTON, &CashWithdrawDialogUI::OnMaxCashClick, this);
}

void CashWithdrawDialogUI::OnAmountKillFocus(wxFocusEvent& event)
{
    // Lets the text control handle the loss of focus itself; an override has to do the same.
    event.Skip();
}
