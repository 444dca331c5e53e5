/*
 * Builds three masked password rows with one shared eye toggle and a row of buttons, and connects
 * their events to virtual handlers that a derived dialog overrides. The constructor creates every
 * widget before it calls BindHandlers, which dereferences m_Eye. The destructor unbinds while the
 * child windows still exist, since wxWidgets deletes them later, in the base destructor.
 */
#include "login/PasswordDialogUI.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "login/PasswordEye.h"
#include "ui/CustomButton.h"

namespace
{
constexpr int PasswordGap = 8;
constexpr int FieldWidth = 200;
} // namespace

PasswordDialogUI::PasswordDialogUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                                   const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style)
{
    auto* rows = new wxFlexGridSizer(3, 2, PasswordGap, PasswordGap);
    rows->AddGrowableCol(1);
    // Takes the member pointers by reference: each call creates a label and field, stores both and
    // appends them as the next grid row.
    const auto addRow = [this, rows](wxStaticText*& label, wxTextCtrl*& field, const char* text)
    {
        label = new wxStaticText(this, wxID_ANY, text);
        field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(FieldWidth, -1),
                               wxTE_PASSWORD);
        rows->Add(label, 0, wxALIGN_CENTER_VERTICAL);
        rows->Add(field, 1, wxEXPAND);
    };
    addRow(m_OldPasswordLabel, m_OldPasswordText, "Old Password:");
    addRow(m_NewPasswordLabel, m_NewPasswordText, "New Password:");
    addRow(m_ConfirmLabel, m_ConfirmText, "Confirm:");

    // The toggle sits outside the grid, in a sizer around it, so it is centred against the height
    // of all three rows rather than belonging to one.
    auto* fields = new wxBoxSizer(wxHORIZONTAL);
    fields->Add(rows, 1, wxEXPAND);
    m_Eye = PasswordEye::CreateToggle(this);
    fields->Add(m_Eye, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, PasswordGap);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_SubmitButton = new CustomButton(this, ID_SUBMIT, "Submit");
    m_ClearButton = new CustomButton(this, ID_CLEAR, "Clear");
    m_CancelButton = new CustomButton(this, ID_CANCEL, "Cancel");
    buttons->Add(m_SubmitButton, 1, wxEXPAND);
    // The gaps are left borders of the second and third button, so no space is added at the outer
    // edges beyond the margin of the main sizer.
    buttons->Add(m_ClearButton, 1, wxEXPAND | wxLEFT, PasswordGap);
    buttons->Add(m_CancelButton, 1, wxEXPAND | wxLEFT, PasswordGap);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(fields, 1, wxEXPAND | wxALL, 2 * PasswordGap);
    main->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * PasswordGap);
    SetSizerAndFit(main);
    // Centring needs the final size, so it follows the fit.
    Centre(wxBOTH);
    BindHandlers(true);
}

PasswordDialogUI::~PasswordDialogUI()
{
    BindHandlers(false);
}

void PasswordDialogUI::BindHandlers(bool bind)
{
    // The buttons queue their clicks to this dialog, their parent.
    if (bind)
    {
        // CreateToggle is called without an id, so the toggle gets a generated one and is bound on
        // the widget itself. The buttons have fixed ids, by which the dialog can tell their events
        // apart.
        m_Eye->Bind(wxEVT_TOGGLEBUTTON, &PasswordDialogUI::OnEyeToggle, this);
        Bind(wxEVT_BUTTON, &PasswordDialogUI::OnSubmitClick, this, ID_SUBMIT);
        Bind(wxEVT_BUTTON, &PasswordDialogUI::OnClearClick, this, ID_CLEAR);
        Bind(wxEVT_BUTTON, &PasswordDialogUI::OnCancelClick, this, ID_CANCEL);
    }
    else
    {
        // Must mirror the Bind calls argument for argument, or the entry is not found.
        m_Eye->Unbind(wxEVT_TOGGLEBUTTON, &PasswordDialogUI::OnEyeToggle, this);
        Unbind(wxEVT_BUTTON, &PasswordDialogUI::OnSubmitClick, this, ID_SUBMIT);
        Unbind(wxEVT_BUTTON, &PasswordDialogUI::OnClearClick, this, ID_CLEAR);
        Unbind(wxEVT_BUTTON, &PasswordDialogUI::OnCancelClick, this, ID_CANCEL);
    }
}
