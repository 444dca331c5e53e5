#include "tests/support/MenuChoice.h"

#include <algorithm>
#include <utility>

#include <wx/uiaction.h>

#include <gdk/gdk.h>
#include <gtk/gtk.h>

#include "tests/support/GuiTestHelpers.h"

namespace
{
constexpr int kMenuTickMilliseconds = 20;

/// A menu item's label without its mnemonic marks.
std::string PlainLabel(const char* label)
{
    std::string text = label != nullptr ? label : "";
    text.erase(std::remove(text.begin(), text.end(), '_'), text.end());
    return text;
}
/// The text of the first label at or below `widget`: an item with a picture
/// holds its label in a box beside the image, where the item's own label is
/// empty.
std::string LabelBelow(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return PlainLabel(gtk_label_get_label(GTK_LABEL(widget)));
    if (!GTK_IS_CONTAINER(widget))
        return {};
    std::string label;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child != nullptr && label.empty(); child = child->next)
        label = LabelBelow(GTK_WIDGET(child->data));
    g_list_free(children);
    return label;
}

/// What the customer reads on a menu item.
std::string ItemLabel(GtkWidget* item)
{
    std::string label = PlainLabel(gtk_menu_item_get_label(GTK_MENU_ITEM(item)));
    if (label.empty())
        label = LabelBelow(item);
    return label;
}
} // namespace

std::vector<ShownMenuItem> ShownMenuItems()
{
    std::vector<ShownMenuItem> shown;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr; at = at->next)
    {
        GtkWidget* window = GTK_WIDGET(at->data);
        if (!gtk_widget_get_mapped(window))
            continue;
        GtkWidget* menu = gtk_bin_get_child(GTK_BIN(window));
        if (menu == nullptr || !GTK_IS_MENU(menu))
            continue;
        GList* items = gtk_container_get_children(GTK_CONTAINER(menu));
        for (GList* item = items; item != nullptr; item = item->next)
        {
            GtkWidget* widget = GTK_WIDGET(item->data);
            if (!GTK_IS_MENU_ITEM(widget) || !gtk_widget_get_visible(widget))
                continue;
            // Allocated in the menu's scrolled window, whose origin GDK gives.
            gint x = 0;
            gint y = 0;
            gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
            GtkAllocation allocation;
            gtk_widget_get_allocation(widget, &allocation);
            shown.push_back({ItemLabel(widget), wxRect(x + allocation.x, y + allocation.y, allocation.width,
                                                       allocation.height)});
        }
        g_list_free(items);
    }
    g_list_free(windows);
    return shown;
}

MenuChoice::MenuChoice(std::string label, std::function<void()> whileShown)
    : m_Label(std::move(label)), m_WhileShown(std::move(whileShown))
{
    m_Timer.Bind(wxEVT_TIMER, &MenuChoice::OnTick, this);
    m_Timer.Start(kMenuTickMilliseconds);
}

MenuChoice::~MenuChoice()
{
    m_Timer.Stop();
    m_Timer.Unbind(wxEVT_TIMER, &MenuChoice::OnTick, this);
}

void MenuChoice::OnTick(wxTimerEvent& /*event*/)
{
    const std::vector<ShownMenuItem> items = ShownMenuItems();
    const auto item = std::find_if(items.begin(), items.end(),
                                   [this](const ShownMenuItem& shown) { return shown.label == m_Label; });
    if (item == items.end())
        return;
    m_Timer.Stop();
    for (const ShownMenuItem& shown : items)
        m_Labels.push_back(shown.label);
    if (m_WhileShown)
        m_WhileShown();
    // The item under the pointer is the menu's active one; Return takes it.
    wxUIActionSimulator input;
    input.MouseMove(item->screen.GetPosition() + item->screen.GetSize() / 2);
    PumpEvents(3);
    m_Chosen = true;
    input.Char(WXK_RETURN);
}
