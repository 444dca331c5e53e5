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

// The "input" signal is how a GtkSpinButton turns its text into a value;
// answering the value it holds makes every text read as no change.
gint HeldValueForAnyText(GtkSpinButton* button, gdouble* value, gpointer /*unused*/)
{
    *value = gtk_adjustment_get_value(gtk_spin_button_get_adjustment(button));
    return TRUE;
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

void KeepSpinFromTypedText(wxWindow& spin)
{
    if (GtkSpinButton* button = SpinButtonOf(spin))
        g_signal_connect(button, "input", G_CALLBACK(HeldValueForAnyText), nullptr);
}
