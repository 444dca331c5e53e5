#include "ui/DialogBase.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/textctrl.h>

#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"

namespace
{
/// Whether `focus` does something with Enter itself, so that the dialog must
/// leave the key to it.
bool TakesEnter(const wxWindow* focus)
{
    if (focus == nullptr)
        return false;
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return text->HasFlag(wxTE_PROCESS_ENTER) || text->IsMultiLine();
    // Native buttons activate on Enter; the program's own flat buttons and
    // rich texts take their keys through their own handlers.
    if (dynamic_cast<const wxAnyButton*>(focus) != nullptr ||
        dynamic_cast<const CustomButton*>(focus) != nullptr)
        return true;
    return focus->HasFlag(wxWANTS_CHARS);
}
} // namespace

DialogBase::DialogBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Esc and the close box go through OnDismiss, never through the
    // toolkit's search for a button with a matching id.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, &DialogBase::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &DialogBase::OnCloseWindow, this);
    // The standard buttons, where a layout has them, mean the same.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDismiss(); }, wxID_CANCEL);
}

int DialogBase::ShowPrompt()
{
    return ModalPrompt::ShowModal(*this);
}

void DialogBase::EndWith(int code)
{
    ModalPrompt::EndDialog(*this, code);
}

bool DialogBase::Accept()
{
    if (!Validate() || !TransferDataFromWindow())
        return false;
    EndWith(wxID_OK);
    return true;
}

void DialogBase::SetSendButtons(std::initializer_list<wxWindow*> buttons)
{
    for (wxWindow* button : buttons)
    {
        if (button == nullptr || IsSendButton(button))
            continue;
        m_SendButtons.push_back(button);
        // GTK activates the default button on Enter in a text field.
        if (GetDefaultItem() == button)
            SetDefaultItem(nullptr);
    }
}

bool DialogBase::IsSendButton(const wxWindow* window) const
{
    return window != nullptr &&
           std::find(m_SendButtons.begin(), m_SendButtons.end(), window) != m_SendButtons.end();
}

void DialogBase::OnDismiss()
{
    EndWith(wxID_CANCEL);
}

void DialogBase::OnAffirm()
{
    wxWindow* button = FindWindow(GetAffirmativeId());
    if (button == nullptr || !button->IsShownOnScreen() || !button->IsEnabled() || IsSendButton(button))
        return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void DialogBase::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE && !event.HasAnyModifiers())
    {
        OnDismiss();
        return;
    }
    // The hook's object is the control that has the keyboard focus.
    const auto* focus = dynamic_cast<const wxWindow*>(event.GetEventObject());
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // Swallowed before the button sees the press: a native button would
    // activate on it, and the program's own clicks only on a release that
    // follows a press it saw.
    if (enter && IsSendButton(focus))
        return;
    if (enter && !event.HasAnyModifiers() && !TakesEnter(focus))
    {
        OnAffirm();
        return;
    }
    event.Skip();
}

void DialogBase::OnCloseWindow(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    OnDismiss();
}
