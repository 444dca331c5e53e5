#include "platform/gtk/SpinButton.h"

#include <wx/window.h>

#include <gtk/gtk.h>

namespace
{
// wxGTK builds its spin controls directly on a GtkSpinButton, whose
// adjustment keeps the value apart from the text being typed.
GtkSpinButton* SpinButtonOf(const wxWindow& spin)
{
    GtkWidget* widget = spin.GetHandle();
    return widget != nullptr && GTK_IS_SPIN_BUTTON(widget) ? GTK_SPIN_BUTTON(widget) : nullptr;
}
} // namespace

double SpinHeldValue(const wxWindow& spin)
{
    GtkSpinButton* button = SpinButtonOf(spin);
    return button != nullptr ? gtk_spin_button_get_value(button) : 0;
}

void LetSpinTakeAnyText(wxWindow& spin)
{
    if (GtkSpinButton* button = SpinButtonOf(spin))
        gtk_spin_button_set_numeric(button, FALSE);
}
