/*
 * Colours a menu item by writing both colours into a one-rule style sheet and attaching it to the
 * item's widget and that widget's direct child.
 */
#include "platform/gtk/MenuItemColour.h"

#include <string>

#include <gtk/gtk.h>
#include <wx/colour.h>
#include <wx/menuitem.h>

namespace
{
void AddStyle(GtkWidget* widget, GtkCssProvider* provider)
{
    gtk_style_context_add_provider(gtk_widget_get_style_context(widget), GTK_STYLE_PROVIDER(provider),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}
} // namespace

void SetMenuItemColours(wxMenuItem& item, const wxColour& background, const wxColour& text)
{
    GtkWidget* widget = item.GetMenuItem();
    if (widget == nullptr)
        return;
    std::string css = "* { background-color: ";
    css += background.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
    // A theme's background image would be painted over the plain colour.
    css += "; background-image: none; color: ";
    css += text.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
    css += "; }";
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
    // A provider added to one style context does not reach the widgets inside, so the child gets
    // it separately.
    AddStyle(widget, provider);
    if (GTK_IS_BIN(widget))
        if (GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget)))
            AddStyle(child, provider);
    // Each style context holds its own reference to the provider.
    g_object_unref(provider);
}
