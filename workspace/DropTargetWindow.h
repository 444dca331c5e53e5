#pragma once

#include <wx/popupwin.h>

/// One drop-target button of a drag: a small square over the page showing
/// where its zone docks (an arrow to a side, a tab for the centre), lit while
/// the pointer is on it. It never takes the focus. GUI thread only.
class DropTargetWindow : public wxPopupWindow
{
public:
    DropTargetWindow(wxWindow* parent, int zone);
    ~DropTargetWindow() override;

    int GetZone() const { return m_Zone; }
    /// Lights the button (the pointer is on it) or not.
    void SetLit(bool lit);
    bool IsLit() const { return m_Lit; }

private:
    void OnPaint(wxPaintEvent& event);

    int m_Zone;
    bool m_Lit = false;
};
