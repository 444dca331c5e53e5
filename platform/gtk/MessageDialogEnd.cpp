#include "platform/gtk/MessageDialogEnd.h"

#include <gtk/gtk.h>
#include <wx/msgdlg.h>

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
