/*
 * Builds the PIN prompt's controls, lays them out and routes their events to virtual handlers that
 * a derived dialog overrides. The constructor creates and fits everything before it binds, and the
 * destructor stops the timer and then undoes the same bindings.
 */
#include "ui/InputPinDlgUI.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ui/TIKOProAccountCombo.h"

namespace
{
constexpr int PinPromptGap = 6;
constexpr int PinFieldWidth = 160;
/// Read-only drop-down that takes Enter and Tab itself.
constexpr long PinAccountPickerStyle = wxCB_READONLY | wxCB_DROPDOWN | wxTE_PROCESS_ENTER | wxTAB_TRAVERSAL;
} // namespace

InputPinDlgUI::InputPinDlgUI(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
    : DialogBase(parent, id, title, pos, size, style), m_WatchTimer(this)
{
    // The grid fills row by row, so the order of the Add calls below puts each label to the left
    // of its control.
    auto* rows = new wxFlexGridSizer(2, 2, PinPromptGap, PinPromptGap);
    // Column 1, the controls, takes the extra width; the labels keep theirs.
    rows->AddGrowableCol(1);
    m_AccountLabel = new wxStaticText(this, wxID_ANY, "Account:");
    m_AccountCombo = new TIKOProAccountCombo(this, ID_ACCOUNT, wxEmptyString, wxDefaultPosition,
                                             wxSize(PinFieldWidth, -1), PinAccountPickerStyle);
    m_PinLabel = new wxStaticText(this, wxID_ANY, "PIN:");
    m_PinText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(PinFieldWidth, -1),
                               wxTE_PASSWORD | wxTE_PROCESS_ENTER);
    rows->Add(m_AccountLabel, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_AccountCombo, 1, wxEXPAND);
    rows->Add(m_PinLabel, 0, wxALIGN_CENTER_VERTICAL);
    rows->Add(m_PinText, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // With no standard id, the OK button is left to OnOkClick; wxID_CANCEL is an id that wxDialog
    // acts on itself, so Cancel needs no binding here.
    m_OkButton = new wxButton(this, wxID_ANY, "OK");
    m_CancelButton = new wxButton(this, wxID_CANCEL, "Cancel");
    buttons->Add(m_OkButton, 1, wxEXPAND);
    buttons->Add(m_CancelButton, 1, wxEXPAND | wxLEFT, PinPromptGap);

    auto* main = new wxBoxSizer(wxVERTICAL);
    // The outer margin is twice the gap, 2 * 6 = 12 pixels.
    main->Add(rows, 1, wxEXPAND | wxALL, 2 * PinPromptGap);
    main->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 2 * PinPromptGap);
    SetSizerAndFit(main);
    BindHandlers(true);
}

InputPinDlgUI::~InputPinDlgUI()
{
    // The child controls still exist here, as the window base class destroys them later, so
    // unbinding through their pointers is valid.
    m_WatchTimer.Stop();
    BindHandlers(false);
}

void InputPinDlgUI::BindHandlers(bool bind)
{
    if (bind)
    {
        // The member pointers name virtual functions, so an event reaches the derived class's
        // override.
        m_PinText->Bind(wxEVT_TEXT_ENTER, &InputPinDlgUI::OnPinEnter, this);
        m_OkButton->Bind(wxEVT_BUTTON, &InputPinDlgUI::OnOkClick, this);
        Bind(wxEVT_TIMER, &InputPinDlgUI::OnWatchTimer, this, m_WatchTimer.GetId());
    }
    else
    {
        // Unbind finds a binding only by the same event, method, object and id, so this list must
        // mirror the one above.
        m_PinText->Unbind(wxEVT_TEXT_ENTER, &InputPinDlgUI::OnPinEnter, this);
        m_OkButton->Unbind(wxEVT_BUTTON, &InputPinDlgUI::OnOkClick, this);
        Unbind(wxEVT_TIMER, &InputPinDlgUI::OnWatchTimer, this, m_WatchTimer.GetId());
    }
}
