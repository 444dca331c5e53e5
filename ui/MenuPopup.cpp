#include "ui/MenuPopup.h"

#include <utility>

#include <wx/menu.h>
#include <wx/window.h>

namespace
{
// The test seam: empty in the running program.
MenuPopup::Handler& PopupOverride()
{
    static MenuPopup::Handler handler;
    return handler;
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
    window.PopupMenu(&menu, position);
}

ScopedHandler::ScopedHandler(Handler handler) : m_Previous(std::exchange(PopupOverride(), std::move(handler)))
{
}

ScopedHandler::~ScopedHandler()
{
    PopupOverride() = std::move(m_Previous);
}
} // namespace MenuPopup
