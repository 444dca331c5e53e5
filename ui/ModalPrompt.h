#pragma once

#include <functional>
#include <memory>

#include <wx/string.h>

class wxDialog;
class wxWindow;

/// Every message box and modal dialog of the program goes through here, so
/// that tests can answer them instead of blocking on a modal loop.
/// GUI thread only.
namespace ModalPrompt
{
/// Shows a message box (wxMessageBox styles) and returns its answer (wxOK,
/// wxYES, ...). Of a long text it shows what kMessageBoxBounds let through
/// (BoundedMessage), laid out to fit the screen `parent` is on with OK in
/// view (WrappedMessage: lines past the screen's height and words wider
/// than it cut), and so does a test's handler get it.
int ShowMessage(const wxString& text, const wxString& caption, long style = wxOK | wxCENTRE,
                wxWindow* parent = nullptr);
/// Asks before an order or money goes out: a message box with `buttons`
/// (wxOK | wxCANCEL or wxYES_NO) whose negative answer is the default, so
/// that Enter answers it. True only when the user chose OK or Yes.
bool AskBeforeSending(const wxString& message, const wxString& caption, long buttons, wxWindow* parent);
/// As above, and `onAgreed` hands the order or money on the moment the user
/// agrees: inside the box's answer, before the box is taken down (a test's
/// handler: once it answered). It must show nothing, the box being still up;
/// what it has to tell, the caller tells once this returns true.
bool AskBeforeSending(const wxString& message, const wxString& caption, long buttons, wxWindow* parent,
                      const std::function<void()>& onAgreed);
/// The toolkit's message box as ShowMessage shows it where no test handler
/// answers (`text` bounded already): for a handler that shows the real box.
int ShowMessageBox(const wxString& text, const wxString& caption, long style, wxWindow* parent);
/// Makes the toolkit's box for `style` (as ShowMessage shows it) ahead,
/// once the event loop is idle, so that the first such box shows at once;
/// every box shown makes the next of its kind ahead itself.
void MakeMessageBoxAhead(long style = wxOK | wxCENTRE);
/// Destroys the boxes made ahead, and the dialogs and boxes whose teardown
/// waits: at the program's end, before the toolkit goes.
void DropMessageBoxesMadeAhead();
/// Keeps `dialog`, ended and hidden, until the next message box ShowMessage
/// shows has been answered, and then destroys it: an order's answer that
/// arrives while the dialog would be torn down is shown without waiting for
/// that teardown. A dialog its parent destroys meanwhile goes with it.
void TearDownAfterNextMessage(std::unique_ptr<wxDialog> dialog);
/// Ends the innermost message box ShowMessage shows as if its window were
/// closed: it answers wxCANCEL. False when none is shown.
bool EndInnermostMessage();
/// Shows a dialog modally and returns its end code. A Save file dialog's
/// Save button follows the typed name from the first key
/// (AcceptTypedNameAtOnce).
int ShowModal(wxDialog& dialog);
/// Ends a dialog with `code`: the modal loop of one shown modally, or hides
/// one shown without a loop (as tests show them) and keeps `code` as its
/// return code.
void EndDialog(wxDialog& dialog, int code);

using MessageHandler =
    std::function<int(const wxString& message, const wxString& caption, long style, wxWindow* parent)>;
using DialogHandler = std::function<int(wxDialog& dialog)>;

/// Replaces the real prompts while it lives; for tests.
class ScopedHandlers
{
public:
    ScopedHandlers(MessageHandler onMessage, DialogHandler onDialog);
    ~ScopedHandlers();
    ScopedHandlers(const ScopedHandlers&) = delete;
    ScopedHandlers& operator=(const ScopedHandlers&) = delete;

private:
    MessageHandler m_PreviousMessage;
    DialogHandler m_PreviousDialog;
};
} // namespace ModalPrompt
