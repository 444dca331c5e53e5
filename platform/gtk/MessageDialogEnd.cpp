#include "platform/gtk/MessageDialogEnd.h"

#include <gtk/gtk.h>
#include <wx/msgdlg.h>

#include "platform/gtk/ReadyMessageDialog.h"

bool EndMessageDialog(wxMessageDialog& dialog)
{
    // The toolkit's message dialog exists only while its own loop runs, and
    // that loop ends on a response, never on the wx side's EndModal.
    GtkWidget* widget = static_cast<GtkWidget*>(dialog.GetHandle());
    if (widget == nullptr || !GTK_IS_DIALOG(widget) || !gtk_widget_get_visible(widget))
        return false;
    gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    return true;
}

MessageDialogAgreement::MessageDialogAgreement(wxMessageDialog& dialog, std::function<void()> onAgreed)
    : m_Dialog(dialog), m_OnAgreed(std::move(onAgreed))
{
    // The toolkit's box is made inside ShowModal: a hook on every dialog's
    // answer finds it there. The signal exists once the dialog class does,
    // which before the program's first dialog it does not yet.
    gpointer dialogClass = g_type_class_ref(GTK_TYPE_DIALOG);
    m_Signal = g_signal_lookup("response", GTK_TYPE_DIALOG);
    g_type_class_unref(dialogClass);
    if (m_Signal == 0)
        return;
    m_Hook = g_signal_add_emission_hook(
        m_Signal, 0,
        [](GSignalInvocationHint* hint, guint count, const GValue* values, gpointer self) -> gboolean
        { return OnResponse(hint, count, values, self) != 0; },
        this, nullptr);
}

MessageDialogAgreement::~MessageDialogAgreement()
{
    if (m_Hook != 0)
        g_signal_remove_emission_hook(m_Signal, m_Hook);
}

int MessageDialogAgreement::OnResponse(void* /*hint*/, unsigned count, const void* values, void* self)
{
    auto& agreement = *static_cast<MessageDialogAgreement*>(self);
    const auto* params = static_cast<const GValue*>(values);
    if (count < 2 || agreement.m_Ran || g_value_get_object(&params[0]) != agreement.m_Dialog.GetHandle())
        return TRUE;
    const gint response = g_value_get_int(&params[1]);
    if (response == GTK_RESPONSE_OK || response == GTK_RESPONSE_YES)
    {
        agreement.m_Ran = true;
        if (agreement.m_OnAgreed)
            agreement.m_OnAgreed();
        // What was agreed to is out, and its answer may be on its way: the
        // box goes off the screen now, its teardown later.
        if (auto* ready = dynamic_cast<ReadyMessageDialog*>(&agreement.m_Dialog))
            ready->KeepPastItsAnswer();
    }
    // Kept for the box's next answers until the hook is removed.
    return TRUE;
}
