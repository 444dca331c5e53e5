#include "ui/MenuPopup.h"

#include <utility>

#include <wx/menu.h>
#include <wx/window.h>

#include "platform/gtk/MenuDismiss.h"

namespace
{
// The test seam: empty in the running program.
MenuPopup::Handler& PopupOverride()
{
    static MenuPopup::Handler handler;
    return handler;
}

// The menu whose pop-up loop runs now, the innermost one where they nest.
wxMenu*& ShownMenu()
{
    static wxMenu* shown = nullptr;
    return shown;
}
} // namespace

namespace MenuPopup
{
void Show(wxWindow& window, wxMenu& menu, const wxPoint& position)
{
    if (PopupOverride())
    {
        PopupOverride()(window, menu, position);
        return;
    }
    wxMenu* const outer = std::exchange(ShownMenu(), &menu);
    window.PopupMenu(&menu, position);
    ShownMenu() = outer;
}

bool DismissShown()
{
    if (ShownMenu() == nullptr)
        return false;
    DismissMenu(*ShownMenu());
    return true;
}

ScopedHandler::ScopedHandler(Handler handler) : m_Previous(std::exchange(PopupOverride(), std::move(handler)))
{
}

ScopedHandler::~ScopedHandler()
{
    PopupOverride() = std::move(m_Previous);
}
} // namespace MenuPopup
