#pragma once

#include <optional>

#include <wx/window.h>

/// `Window` whose toolkit defaults (font, text and background colours) are
/// asked of the GTK theme once. Under GTK every repaint of a child repaints
/// its top-level window behind it (a grid's refresh included), and a window
/// without a font or colour of its own asks the theme for all three at each
/// such paint: for a top-level window that is a style-context walk costing
/// more than the refreshed cells' text. The values stay those the theme gave
/// at the first ask.
template <class Window>
class ThemeDefaultsCached : public Window
{
public:
    using Window::Window;

    wxVisualAttributes GetDefaultAttributes() const override
    {
        // Until the window is on screen its widget may not have its style yet.
        if (!m_Defaults && !this->IsShownOnScreen())
            return Window::GetDefaultAttributes();
        if (!m_Defaults)
            m_Defaults = Window::GetDefaultAttributes();
        return *m_Defaults;
    }

private:
    mutable std::optional<wxVisualAttributes> m_Defaults;
};
