#pragma once

// The geometry and the steps of an owner-drawn scroll bar, without a window:
// the bar window keeps one, feeds it the pointer's coordinate along the bar
// and queues the scroll event each step names. Scroll state in scroll units
// (lines or columns), geometry in pixels along the bar. Pure.
//
// Along the bar of length H with arrow length a: the first arrow box is
// [0, a), the second [H - a - 1, H - 1), the track T = H - 2a long; the thumb
// (only with a range) starts at a + position * T / range and is
// thumb * T / range long, in integer arithmetic.

/// The scroll event a step asks the bar to queue.
enum class ScrollBarEvent
{
    None,
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Top,
    Bottom,
    ThumbTrack,
    ThumbRelease,
};

/// What a held button repeats every tick.
enum class ScrollBarRepeat
{
    None = 0,
    LineUp = 1,
    LineDown = 2,
    PageUp = 3,
    PageDown = 4,
};

struct ScrollBarModel
{
    /// The arrow boxes' length in pixels. The toolkit reports no system value
    /// on GTK, so drawing and hit tests share this one.
    static constexpr int ArrowLength = 13;

    int position = -1;
    int range = 0;
    int thumbSize = 0;
    /// The page size the last sync stored; the next sync decides visibility by it.
    int visibilityPage = 0;
    /// Client length along the bar, pixels.
    int length = 0;

    ScrollBarRepeat repeat = ScrollBarRepeat::None;
    bool dragging = false;
    /// Pointer coordinate of the press or of the last accepted drag step.
    int lastMouse = 0;
    /// The pointer in scroll units at the last accepted drag step.
    int dragAnchor = 0;

    /// The track's length, pixels.
    int Track() const { return length - 2 * ArrowLength; }
    /// The last position: range - thumb.
    int Last() const { return range - thumbSize; }
    /// Where the thumb starts along the bar; meaningful only with a range.
    int ThumbStart() const;
    /// The thumb's length; 0 without a range.
    int ThumbLength() const;
    /// Start of the second arrow box.
    int SecondArrowStart() const { return length - ArrowLength - 1; }

    /// A left press at `along`: with a range of 1 or more, an arrow or the
    /// track starts a repeat (its first step comes at the first tick), the
    /// thumb a drag. Nothing without a range. True when a drag started.
    bool Press(int along);
    /// The pointer moved to `along` while dragging: the candidate position
    /// is taken when it lies in 0 .. last, and a thumb-track event is due
    /// either way; nothing while not dragging or when the pointer did not move.
    ScrollBarEvent DragTo(int along);
    /// The button went up: a thumb-release when a drag ends; repeats stop.
    ScrollBarEvent Release();
    /// The pointer left the bar: repeats stop (a drag goes on).
    void Leave() { repeat = ScrollBarRepeat::None; }
    /// One repeat tick with the pointer at `along`: a page repeat ends once
    /// the pointer has reached the thumb (or without a range), returning None
    /// with `repeat` cleared; otherwise the step's event.
    ScrollBarEvent Tick(int along);
    /// Whether a page repeat goes on with the pointer at `along`.
    bool PagingGoesOn(int along) const;

    // Steps: each moves the position as far as the bounds allow.
    ScrollBarEvent LineUp();
    ScrollBarEvent LineDown();
    ScrollBarEvent PageUp();
    ScrollBarEvent PageDown();
    ScrollBarEvent Top();
    ScrollBarEvent Bottom();
    /// "Scroll Here" for a menu opened at `along`: the position under it, clamped to 0 .. last.
    ScrollBarEvent ScrollHere(int along);
};
