#pragma once

#include <vector>

#include <wx/gdicmn.h>

class wxWindow;

/// Parts of one window to be repainted, handed to the toolkit together on
/// Flush (or when it ends): each invalidation costs the toolkit a walk up
/// the window's tree and a region union whatever its size, and a board's
/// refresh invalidated a rectangle for every changed run of cells. What is
/// repainted is what RefreshRect for each part would have repainted. GUI
/// thread only; the window must outlive it.
class WindowInvalidation
{
public:
    explicit WindowInvalidation(wxWindow& window) : m_Window(window) {}
    ~WindowInvalidation() { Flush(); }
    WindowInvalidation(const WindowInvalidation&) = delete;
    WindowInvalidation& operator=(const WindowInvalidation&) = delete;

    /// Notes `rect` (client coordinates, as RefreshRect takes them); an empty one is ignored.
    void Add(const wxRect& rect);
    /// Invalidates what was noted since the last flush.
    void Flush();

private:
    wxWindow& m_Window;
    std::vector<wxRect> m_Rects;
};
