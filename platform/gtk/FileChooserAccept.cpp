#include "platform/gtk/FileChooserAccept.h"

#include <cstring>

#include <wx/filedlg.h>

#include <gtk/gtk.h>

namespace
{
// Set on a name field whose changes the Save button follows already.
constexpr char kFollowedKey[] = "tickora-accept-follows-name";

// Only a Save chooser reads its name field whenever asked: Open's asserts
// (and ends the program) when asked while it is still making its location
// field show.
bool IsSaving(GtkWidget* chooser)
{
    return gtk_file_chooser_get_action(GTK_FILE_CHOOSER(chooser)) == GTK_FILE_CHOOSER_ACTION_SAVE;
}

// The chooser's own rule, which it applies once the name has not changed for
// 150 ms: the Save button is live while the chooser has a file to give.
void UpdateAcceptButton(GtkWidget* chooser)
{
    if (!IsSaving(chooser))
        return;
    GSList* uris = gtk_file_chooser_get_uris(GTK_FILE_CHOOSER(chooser));
    gtk_dialog_set_response_sensitive(GTK_DIALOG(chooser), GTK_RESPONSE_ACCEPT,
                                      uris != nullptr ? TRUE : FALSE);
    g_slist_free_full(uris, g_free);
}

void OnNameChanged(GtkEditable* /*field*/, gpointer chooser)
{
    UpdateAcceptButton(GTK_WIDGET(chooser));
}

// The chooser's "Name" field, not its search field.
bool IsNameField(GtkWidget* widget)
{
    return widget != nullptr && GTK_IS_ENTRY(widget) &&
           std::strcmp(G_OBJECT_TYPE_NAME(widget), "GtkFileChooserEntry") == 0;
}

// The chooser gives its name field the keyboard as it shows; the field is
// its own, made inside it, so the focus is where to find it. Run after the
// window took the focus, which the rule reads.
void OnFocusSet(GtkWindow* chooser, GtkWidget* focused, gpointer /*unused*/)
{
    if (!IsNameField(focused) || g_object_get_data(G_OBJECT(focused), kFollowedKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(focused), kFollowedKey, GINT_TO_POINTER(1));
    g_signal_connect_object(focused, "changed", G_CALLBACK(OnNameChanged), chooser,
                            static_cast<GConnectFlags>(0));
    // The field may hold a name already: one the program gave.
    UpdateAcceptButton(GTK_WIDGET(chooser));
}
} // namespace

void AcceptTypedNameAtOnce(wxFileDialog& dialog)
{
    GtkWidget* chooser = dialog.GetHandle();
    if (chooser == nullptr || !GTK_IS_FILE_CHOOSER_DIALOG(chooser) || !IsSaving(chooser))
        return;
    g_signal_connect_after(chooser, "set-focus", G_CALLBACK(OnFocusSet), nullptr);
}
