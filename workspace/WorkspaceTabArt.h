#pragma once

#include <wx/aui/tabart.h>

#include "workspace/core/WsLayout.h"
#include "workspace/core/WsTabTheme.h"

/// The tab look of the workspace's tabbed panels: the bar in colour C with a
/// base line in D, the active tab in A open towards its content, inactive
/// tabs in B closed by a D line, rounded top corners, white bold text
/// ("Tahoma" 9 pt, or a bold sans-serif where it is missing). Measures come
/// from the system GUI font (`TabBarMetrics`).
///
/// The theme is one for the whole process: every art draws with the last
/// `SetTheme`, so setting it for one page recolours every page (the caller
/// repaints them, see `WorkspaceView::ApplyTheme`). GUI thread only.
class WorkspaceTabArt : public wxAuiGenericTabArt
{
public:
    WorkspaceTabArt();
    ~WorkspaceTabArt() override;

    /// Makes `theme` the look of every workspace tab from now on.
    static void SetTheme(const WsTabTheme& theme);
    static const WsTabTheme& GetTheme();
    /// The tab bar's measures, from the system GUI font (measured once).
    static const TabBarMetrics& GetMetrics();
    /// The tab font: "Tahoma" 9 pt bold, or a bold sans-serif.
    static wxFont GetTabFont();
    /// Where the close button sits in an active tab at `tabRect`.
    static wxRect CloseButtonRect(const wxRect& tabRect, const wxSize& button);

    wxAuiTabArt* Clone() override;
    void UpdateColoursFromSystem() override;
    void DrawBorder(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawBackground(wxDC& dc, wxWindow* wnd, const wxRect& rect) override;
    void DrawTab(wxDC& dc, wxWindow* wnd, const wxAuiNotebookPage& page, const wxRect& inRect,
                 int closeButtonState, wxRect* outTabRect, wxRect* outButtonRect, int* xExtent) override;
    wxSize GetTabSize(wxDC& dc, wxWindow* wnd, const wxString& caption, const wxBitmapBundle& bitmap,
                      bool active, int closeButtonState, int* xExtent) override;
    int GetIndentSize() override;
    int GetBorderWidth(wxWindow* wnd) override;
    int GetAdditionalBorderSpace(wxWindow* wnd) override;
    int GetBestTabCtrlSize(wxWindow* wnd, const wxAuiNotebookPageArray& pages,
                           const wxSize& requiredBmpSize) override;

    /// The close button's size in `wnd`.
    wxSize CloseButtonSize(wxWindow* wnd) const;
};
