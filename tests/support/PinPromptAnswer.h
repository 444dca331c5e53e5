// The trading PIN prompt answered as a customer does: the PIN typed into its
// field and Enter pressed there.
#pragma once

#include <string>

#include <wx/event.h>
#include <wx/textctrl.h>

#include "tests/support/GuiTestHelpers.h"
#include "ui/InputPinDlg.h"

/// Shows `prompt`, types `pin` into its field and presses Enter there; the
/// prompt's end code. GUI thread.
inline int AnswerPinPrompt(InputPinDlg& prompt, const std::string& pin)
{
    prompt.Show();
    PumpEvents();
    prompt.m_PinText->SetValue(wxString::FromUTF8(pin));
    wxCommandEvent enter(wxEVT_TEXT_ENTER, prompt.m_PinText->GetId());
    enter.SetEventObject(prompt.m_PinText);
    prompt.m_PinText->GetEventHandler()->ProcessEvent(enter);
    return prompt.GetReturnCode();
}
