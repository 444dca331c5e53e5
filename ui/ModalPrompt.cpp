#include "ui/ModalPrompt.h"

#include <vector>

#include <wx/dialog.h>
#include <wx/msgdlg.h>

#include "platform/gtk/MessageDialogEnd.h"
#include "ui/core/MessageBounds.h"

namespace
{
// The test seam: empty in the running program.
ModalPrompt::MessageHandler& MessageOverride()
{
    static ModalPrompt::MessageHandler handler;
    return handler;
}

ModalPrompt::DialogHandler& DialogOverride()
{
    static ModalPrompt::DialogHandler handler;
    return handler;
}

// The message boxes in their loops, the innermost last; the toolkit keeps
// no list of them, as it does of its other top-level windows.
std::vector<wxMessageDialog*>& ShownMessages()
{
    static std::vector<wxMessageDialog*> shown;
    return shown;
}

// The answer as wxMessageBox gives it.
int MessageAnswer(int endCode)
{
    switch (endCode)
    {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    case wxID_HELP:
        return wxHELP;
    default:
        return wxCANCEL;
    }
}
} // namespace

namespace ModalPrompt
{
bool AskBeforeSending(const wxString& message, const wxString& caption, long buttons, wxWindow* parent)
{
    const bool yesNo = (buttons & wxYES_NO) != 0;
    const long style = buttons | (yesNo ? wxNO_DEFAULT : wxCANCEL_DEFAULT) | wxCENTRE;
    const int answer = ShowMessage(message, caption, style, parent);
    return answer == (yesNo ? wxYES : wxOK);
}

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    // Many callers show what a server said; the toolkit would lay out all of it.
    const wxString message = BoundedMessage(text, kMessageBoxBounds);
    if (MessageOverride())
        return MessageOverride()(message, caption, style, parent);
    // As wxMessageBox: an icon unless the style names one or none.
    if ((style & wxICON_NONE) == 0 && (style & wxICON_MASK) == 0)
        style |= (style & wxYES) != 0 ? wxICON_QUESTION : wxICON_INFORMATION;
    wxMessageDialog dialog(parent, message, caption, style);
    ShownMessages().push_back(&dialog);
    const int endCode = dialog.ShowModal();
    std::erase(ShownMessages(), &dialog);
    return MessageAnswer(endCode);
}

bool EndInnermostMessage()
{
    for (auto shown = ShownMessages().rbegin(); shown != ShownMessages().rend(); ++shown)
        if (EndMessageDialog(**shown))
            return true;
    return false;
}

int ShowModal(wxDialog& dialog)
{
    if (DialogOverride())
        return DialogOverride()(dialog);
    return dialog.ShowModal();
}

void EndDialog(wxDialog& dialog, int code)
{
    if (dialog.IsModal())
    {
        dialog.EndModal(code);
        return;
    }
    dialog.SetReturnCode(code);
    dialog.Hide();
}

ScopedHandlers::ScopedHandlers(MessageHandler onMessage, DialogHandler onDialog)
    : m_PreviousMessage(std::exchange(MessageOverride(), std::move(onMessage))),
      m_PreviousDialog(std::exchange(DialogOverride(), std::move(onDialog)))
{
}

ScopedHandlers::~ScopedHandlers()
{
    MessageOverride() = std::move(m_PreviousMessage);
    DialogOverride() = std::move(m_PreviousDialog);
}
} // namespace ModalPrompt
