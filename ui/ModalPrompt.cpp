#include "ui/ModalPrompt.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/weakref.h>

#include "platform/gtk/FileChooserAccept.h"
#include "platform/gtk/MessageDialogEnd.h"
#include "platform/gtk/ReadyMessageDialog.h"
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

// What the question AskBeforeSending asks hands on at its answer; taken by
// the toolkit box that shows it. Null outside such a question.
std::function<void()>*& PendingAgreement()
{
    static std::function<void()>* pending = nullptr;
    return pending;
}

// The teardowns of ended dialogs and answered boxes, hidden, that wait for
// the next message box's answer.
std::vector<std::function<void()>>& WaitingTeardowns()
{
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

void TearDown(std::vector<std::function<void()>> teardowns)
{
    for (const std::function<void()>& teardown : teardowns)
        teardown();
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

// Room the box takes around its text on the screen: its icon, margins and
// title bar beside and above, its buttons below.
constexpr int kBoxChromeWidth = 220;
constexpr int kBoxChromeHeight = 200;
constexpr int kBoxLineCharacters = 50;

// `message` laid out to fit the screen `parent` is on (the first screen
// without one), OK in view: the toolkit's box is as wide as its longest line
// and as tall as its lines, whatever the screen.
wxString FittedToScreen(const wxString& message, wxWindow* parent)
{
    const int at = parent != nullptr ? wxDisplay::GetFromWindow(parent) : wxNOT_FOUND;
    const wxRect screen = wxDisplay(at == wxNOT_FOUND ? 0U : static_cast<unsigned>(at)).GetClientArea();
    // Measured in the box's title font, bolder and larger than the text
    // beside it, so that a line fits whichever of the two shows it.
    wxScreenDC dc;
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT).Bold().Scaled(1.2F));
    const int lineHeight = dc.GetCharHeight();
    // Lines are counted within the toolkit's own wrap (about sixty
    // characters), so that they are the lines it shows; a longer word widens
    // the box, up to the screen.
    const int wordWidth = std::max(screen.width - kBoxChromeWidth, 200);
    const int width = std::min(wordWidth, kBoxLineCharacters * dc.GetCharWidth());
    const int lines = std::max((screen.height - kBoxChromeHeight) / std::max(lineHeight, 1), 3);
    return WrappedMessage(message, width, wordWidth, static_cast<std::size_t>(lines),
                          [&dc](const wxString& line) { return dc.GetTextExtent(line).x; });
}
// As wxMessageBox: an icon unless the style names one or none.
long BoxStyle(long style)
{
    if ((style & wxICON_NONE) == 0 && (style & wxICON_MASK) == 0)
        style |= (style & wxYES) != 0 ? wxICON_QUESTION : wxICON_INFORMATION;
    return style;
}
} // namespace

namespace ModalPrompt
{
bool AskBeforeSending(const wxString& message, const wxString& caption, long buttons, wxWindow* parent)
{
    return AskBeforeSending(message, caption, buttons, parent, {});
}

bool AskBeforeSending(const wxString& message, const wxString& caption, long buttons, wxWindow* parent,
                      const std::function<void()>& onAgreed)
{
    const bool yesNo = (buttons & wxYES_NO) != 0;
    const long style = buttons | (yesNo ? wxNO_DEFAULT : wxCANCEL_DEFAULT) | wxCENTRE;
    bool handedOn = false;
    std::function<void()> handOn = [&]
    {
        if (!std::exchange(handedOn, true) && onAgreed)
            onAgreed();
    };
    // The next toolkit box is this question's; a box inside it is not. Where
    // nothing is handed on in the answer, the box has nothing to run there.
    std::function<void()>* const outer = std::exchange(PendingAgreement(), onAgreed ? &handOn : nullptr);
    const int answer = ShowMessage(message, caption, style, parent);
    PendingAgreement() = outer;
    const bool agreed = answer == (yesNo ? wxYES : wxOK);
    if (agreed)
        handOn();
    return agreed;
}

int ShowMessage(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    // Many callers show what a server said; the toolkit would lay out all of it.
    const wxString message = FittedToScreen(BoundedMessage(text, kMessageBoxBounds), parent);
    // What waited for this box; a box this one kept waits for the next.
    std::vector<std::function<void()>> waited = std::exchange(WaitingTeardowns(), {});
    const int answer = MessageOverride() ? MessageOverride()(message, caption, style, parent)
                                         : ShowMessageBox(message, caption, style, parent);
    TearDown(std::move(waited));
    return answer;
}

void TearDownAfterNextMessage(std::unique_ptr<wxDialog> dialog)
{
    if (dialog == nullptr)
        return;
    WaitingTeardowns().emplace_back([ended = wxWeakRef<wxDialog>(dialog.release())] { delete ended.get(); });
}

int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    // Made ahead: an order's answer would otherwise wait while the toolkit
    // makes the box and its window.
    ReadyMessageDialog dialog(parent, text, caption, BoxStyle(style));
    std::optional<MessageDialogAgreement> agreement;
    if (std::function<void()>* handOn = std::exchange(PendingAgreement(), nullptr))
        agreement.emplace(dialog, *handOn);
    ShownMessages().push_back(&dialog);
    const int endCode = dialog.ShowModal();
    std::erase(ShownMessages(), &dialog);
    if (std::function<void()> teardown = dialog.TakeKeptBox())
        WaitingTeardowns().push_back(std::move(teardown));
    return MessageAnswer(endCode);
}

void MakeMessageBoxAhead(long style)
{
    ReadyMessageDialog::MakeAhead(BoxStyle(style));
}

void DropMessageBoxesMadeAhead()
{
    TearDown(std::exchange(WaitingTeardowns(), {}));
    ReadyMessageDialog::DropAll();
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
    // A Save dialog: a name typed fast and Return at once save the file.
    if (auto* files = dynamic_cast<wxFileDialog*>(&dialog))
        AcceptTypedNameAtOnce(*files);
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
