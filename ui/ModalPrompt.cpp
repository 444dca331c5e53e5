#include "ui/ModalPrompt.h"

#include <wx/dialog.h>
#include <wx/msgdlg.h>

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
} // namespace

namespace ModalPrompt
{
int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (MessageOverride())
        return MessageOverride()(message, caption, style, parent);
    return wxMessageBox(message, caption, style, parent);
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
