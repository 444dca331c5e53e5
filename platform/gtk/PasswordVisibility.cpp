#include "platform/gtk/PasswordVisibility.h"

#include <wx/debug.h>
#include <wx/textctrl.h>

#include <gtk/gtk.h>

namespace
{
constexpr gunichar MaskCharacter = 0x25CF;

// wxGTK builds a single-line text control directly on a GtkEntry; a
// multi-line one has no entry and no password mode.
GtkEntry* EntryOf(const wxTextCtrl& field)
{
    GtkWidget* widget = field.GetHandle();
    return widget && GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}
} // namespace

void SetPasswordShown(wxTextCtrl& field, bool shown)
{
    GtkEntry* entry = EntryOf(field);
    wxCHECK_RET(entry, "SetPasswordShown needs a single-line text field");
    // The toolkit's own mask character depends on the theme and font; the
    // password fields of this program all use the same circle.
    gtk_entry_set_invisible_char(entry, MaskCharacter);
    gtk_entry_set_visibility(entry, shown ? TRUE : FALSE);
    field.Refresh();
    field.Update();
}

bool IsPasswordShown(const wxTextCtrl& field)
{
    GtkEntry* entry = EntryOf(field);
    return entry && gtk_entry_get_visibility(entry);
}
