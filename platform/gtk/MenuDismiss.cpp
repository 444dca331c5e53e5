#include "platform/gtk/MenuDismiss.h"

#include <gtk/gtk.h>
#include <wx/menu.h>

void DismissMenu(wxMenu& menu)
{
    // The toolkit ends its pop-up loop when the menu hides.
    if (menu.m_menu != nullptr && GTK_IS_MENU(menu.m_menu))
        gtk_menu_popdown(GTK_MENU(menu.m_menu));
}
