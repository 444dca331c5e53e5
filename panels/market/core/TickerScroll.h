#pragma once

#include <vector>

/// Where the ticker's two strips stand: each strip's content width and
/// scroll offset, moved by the scroll timer and by dragging, and the copies
/// that put a strip on screen with its beginning following its end. Pure;
/// the window calls it on the GUI thread.
class TickerScroll
{
public:
    /// Pixels per tick of the scroll timer.
    static constexpr int UpperStep = 4;
    static constexpr int LowerStep = 2;

    /// One copy of a strip's image to the window: the source columns
    /// [SourceX, SourceX + Width) to the target x + TargetOffset.
    struct Copy
    {
        int SourceX = 0;
        int Width = 0;
        int TargetOffset = 0;

        bool operator==(const Copy&) const = default;
    };

    /// A strip's new content width; its offset starts over when it no
    /// longer falls inside the content.
    void SetUpperWidth(int width);
    void SetLowerWidth(int width);
    int GetUpperWidth() const { return m_UpperWidth; }
    int GetLowerWidth() const { return m_LowerWidth; }
    int GetUpperOffset() const { return m_UpperOffset; }
    int GetLowerOffset() const { return m_LowerOffset; }

    /// One scroll tick: the upper offset grows by 4, the lower by 2; an
    /// offset at or past its content width starts over at 0.
    void Tick();
    /// A drag of `distance` pixels to the left (negative: to the right): both
    /// offsets grow by it; one at or past its content width becomes 0, one
    /// below 0 becomes the content width.
    void Drag(int distance);

    /// The copies that show a strip of content width `contentWidth` at
    /// `offset` in `visibleWidth` pixels: one while the rest of the content
    /// fills the view, else a second that puts the content's beginning right
    /// after its end. None while the content or the view is empty. Source
    /// columns stay inside the image's `imageWidth`.
    static std::vector<Copy> Copies(int offset, int contentWidth, int visibleWidth, int imageWidth);

private:
    static int Wrap(int offset, int width);

    int m_UpperWidth = 0;
    int m_LowerWidth = 0;
    int m_UpperOffset = 0;
    int m_LowerOffset = 0;
};
