/*
 * Builds the widgets of a PIN-change dialog and routes its button clicks to virtual handlers. The
 * constructor lays out a two-column grid of labelled inputs above a row of buttons and binds the
 * handlers last; the destructor takes the bindings off through the same BindHandlers. The account
 * picker gets an id but no binding here.
 */
#include "login/PINDialogUI.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/CustomButton.h"
#include "ui/TIKOProAccountCombo.h"

namespace
{
constexpr int PinDialogGap = 8;
constexpr int PinDialogFieldWidth = 180;
} // namespace

PINDialogUI::PINDialogUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                         const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    // Four rows: the account, then the three PIN rows. Only column 1 grows, so extra width goes to
    // the inputs and the labels keep theirs.
    auto* rows = new wxFlexGridSizer(4, 2, PinDialogGap, PinDialogGap);
    rows->AddGrowableCol(1);
    m_AccountLabel = new wxStaticText(this, wxID_ANY, "Account:");
    m_AccountCombo = new TIKOProAccountCombo(this, ID_ACCOUNT, wxEmptyString, wxDefaultPosition,
                                             wxSize(PinDialogFieldWidth, -1));
    rows->Add(m_AccountLabel, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_AccountCombo, 1, wxEXPAND);
    // The pointers come in by reference, so one call both creates a row and stores it in the
    // members. The order of the calls sets the order on screen and, as children are created in it,
    // the Tab order.
    const auto addRow = [this, rows](wxStaticText*& label, wxTextCtrl*& field, const char* text)
    {
        label = new wxStaticText(this, wxID_ANY, text);
        field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                               wxSize(PinDialogFieldWidth, -1), wxTE_PASSWORD);
        rows->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        rows->Add(field, 1, wxEXPAND);
    };
    addRow(m_OldPinLabel, m_OldPinText, "Old PIN:");
    addRow(m_NewPinLabel, m_NewPinText, "New PIN:");
    addRow(m_ConfirmLabel, m_ConfirmText, "Confirm:");

    // Equal cells: each button takes a third of the width.
    auto* buttons = new wxGridSizer(1, 3, 0, PinDialogGap);
    m_SubmitButton = new CustomButton(this, ID_SUBMIT, "Submit");
    m_ClearButton = new CustomButton(this, ID_CLEAR, "Clear");
    m_CancelButton = new CustomButton(this, ID_CANCEL, "Cancel");
    buttons->Add(m_SubmitButton, 1, wxEXPAND);
    buttons->Add(m_ClearButton, 1, wxEXPAND);
    buttons->Add(m_CancelButton, 1, wxEXPAND);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(rows, 1, wxEXPAND | wxALL, 2 * PinDialogGap);
    main->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * PinDialogGap);
    // Fits the window to its contents, so the `size` passed to the constructor gives way to the
    // computed one.
    SetSizerAndFit(main);
    BindHandlers(true);
}

PINDialogUI::~PINDialogUI()
{
    BindHandlers(false);
}

// The bound pointers name virtual methods, so a click reaches the override of a derived class.
void PINDialogUI::BindHandlers(bool bind)
{
    // The buttons queue their clicks to this dialog, their parent.
    if (bind)
    {
        Bind(wxEVT_BUTTON, &PINDialogUI::OnSubmitClick, this, ID_SUBMIT);
        Bind(wxEVT_BUTTON, &PINDialogUI::OnClearClick, this, ID_CLEAR);
        Bind(wxEVT_BUTTON, &PINDialogUI::OnCancelClick, this, ID_CANCEL);
    }
    else
    {
        // Unbind finds an entry only when event type, method, object and id all match the Bind
        // call, so the two lists must change together.
        Unbind(wxEVT_BUTTON, &PINDialogUI::OnSubmitClick, this, ID_SUBMIT);
        Unbind(wxEVT_BUTTON, &PINDialogUI::OnClearClick, this, ID_CLEAR);
        Unbind(wxEVT_BUTTON, &PINDialogUI::OnCancelClick, this, ID_CANCEL);
    }
}
