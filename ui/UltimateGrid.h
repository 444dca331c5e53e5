#pragma once

#include <string>

#include <wx/panel.h>
#include <wx/timer.h>

class CustomGrid;
class UltimateScrollBar;
class wxFlexGridSizer;

/// The panel every list and board shows its CustomGrid in: the grid's native
/// scroll bars never show, and two UltimateScrollBars beside and below it
/// take the skin's colours instead.
///
/// The bars keep their own copy of the grid's scroll state: UpdateScrollBars
/// copies it in (panels call it after each refresh of their grid; the panel
/// itself after a size change, a wheel turn, a key or a native scroll event,
/// through a 1 ms one-shot timer), and the scroll events the bars queue here
/// scroll the grid. A bar shows or hides by the state of the sync before, so
/// it follows a change of the grid's range one sync late.
///
/// GUI thread only.
class UltimateGrid : public wxPanel
{
public:
    /// Only `parent` and `style` are used; `style` is the grid's.
    UltimateGrid(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
                 const wxString& name = wxPanelNameStr);
    ~UltimateGrid() override;

    CustomGrid* GetGrid() const { return m_grid; }
    UltimateScrollBar* GetVerticalBar() const { return m_vScrollBar; }
    UltimateScrollBar* GetHorizontalBar() const { return m_hScrollBar; }

    /// Copies the grid's scroll state into the bars, showing or hiding each
    /// by the previous sync's state (the horizontal one, with FitToPage,
    /// while the fit leaves the columns wider than the grid).
    void UpdateScrollBars();
    /// Shows or hides the bar of an orientation (wxHORIZONTAL, wxVERTICAL;
    /// others nothing) and lays the panel out.
    void ShowScrollBar(int orientation, bool show);
    /// The grid's theme, then the bars' colours for "Dark", "Material" (exact
    /// names) or any other name.
    virtual void ApplyTheme(const std::string& theme);
    /// Track and thumb colours of both bars; seen at their next drawing.
    virtual void SetScrollBarColours(const wxColour& track, const wxColour& thumb);

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    /// Something on the grid may have scrolled it: sync once it has.
    void OnGridActivity(wxEvent& event);

    CustomGrid* m_grid = nullptr;
    UltimateScrollBar* m_vScrollBar = nullptr;
    UltimateScrollBar* m_hScrollBar = nullptr;
    wxFlexGridSizer* m_Sizer = nullptr;
    wxTimer m_syncTimer;
};
