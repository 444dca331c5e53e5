#pragma once

#include <wx/aui/framemanager.h>
// After the manager's header, which declares what the dock art's uses.
#include <wx/aui/dockart.h>

/// The docking manager's look of the skins: wx's default dock art over one
/// base colour, which also fills the background. GUI thread only.
class CustomAUIDockArt : public wxAuiDefaultDockArt
{
public:
    /// Base colour and background (128,128,128).
    CustomAUIDockArt();
    /// Base colour and background `base`.
    explicit CustomAUIDockArt(const wxColour& base);
    ~CustomAUIDockArt() override;

    /// A copy of this art, colours included.
    wxAuiDockArt* Clone() override;
    /// Keeps the skin's colours when the desktop theme changes.
    void UpdateColoursFromSystem() override;

    const wxColour& GetBaseColour() const { return m_baseColour; }
};
