#pragma once

#include <memory>
#include <utility>

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/grid.h>
#include <wx/pen.h>

class CellTextCache;

/// Column labels: a flat box with a black border, the label text and, on the
/// sorted column, a small grey triangle at the top right (pointing up for an
/// ascending sort, down for a descending one). GUI thread only.
class CustomColumnHeaderRenderer : public wxGridColumnHeaderRenderer
{
public:
    /// Sort marks.
    static constexpr int Ascending = 1;
    static constexpr int Descending = 0;
    static constexpr int None = -1;

    /// `sortMark` is fixed for the renderer's life. White text on (0,92,161)
    /// until SetColours.
    explicit CustomColumnHeaderRenderer(int sortMark);

    void SetColours(const wxColour& background, const wxColour& text);
    /// Keeps the labels' shaped texts there from one repaint to the next (may be shared).
    void SetTextCache(std::shared_ptr<CellTextCache> texts) { m_Texts = std::move(texts); }
    int GetSortMark() const { return m_SortMark; }
    const wxColour& GetBackgroundColour() const { return m_Background; }
    const wxColour& GetTextColour() const { return m_Text; }

    void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;
    /// The text horizontally whatever `textOrientation` asks, then the sort mark.
    void DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& value, const wxRect& rect, int horizAlign,
                   int vertAlign, int textOrientation) const override;

private:
    std::shared_ptr<CellTextCache> m_Texts;
    int m_SortMark;
    wxColour m_Text{255, 255, 255};
    wxColour m_Background{0, 92, 161};
    wxColour m_Border{0, 0, 0};
    wxColour m_Mark{128, 128, 128};
    wxPen m_MarkPen{m_Mark};
    wxBrush m_MarkBrush{m_Mark};
};
