// The parts of the shortcut profile that need the GUI: key events and the
// message box.
#include <wx/event.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "app/core/TIKOPROCharHook.h"
#include "ui/ModalPrompt.h"

std::string TIKOPROCharHook::GetCommand(const std::string& text) const
{
    const Lookup found = FindCommand(text);
    if (found.unused)
        ModalPrompt::ShowMessage(_("shortcut is not used!"), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
    return found.command;
}

std::string TIKOPROCharHook::ShortcutFromKeyEvent(const wxKeyEvent& event)
{
    int flags = 0;
    if (event.ControlDown())
        flags |= CtrlFlag;
    if (event.AltDown())
        flags |= AltFlag;
    if (event.ShiftDown())
        flags |= ShiftFlag;
    return ShortcutFromKey(flags, event.GetKeyCode());
}
