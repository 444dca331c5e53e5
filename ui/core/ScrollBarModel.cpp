/*
 * Turns pointer positions and repeat ticks on a scroll bar into position changes and the event to
 * report for each. Press() classifies the hit and either sets a repeat or begins a drag; then
 * Tick() carries out the repeat through the step methods, DragTo() moves the thumb, and Release()
 * ends both. Pixels and scroll units are converted by integer division, each time behind an early
 * return that rules out a zero divisor.
 */
#include "ui/core/ScrollBarModel.h"

#include <algorithm>

int ScrollBarModel::ThumbStart() const
{
    if (range <= 0)
        return ArrowLength;
    return ArrowLength + position * Track() / range;
}

int ScrollBarModel::ThumbLength() const
{
    if (range <= 0)
        return 0;
    return thumbSize * Track() / range;
}

bool ScrollBarModel::Press(int along)
{
    if (range < 1)
        return false;
    // With length 126, range 100, thumbSize 20 and position 30 the track is 100 and the thumb
    // covers 43 to 62, so a press at 42 pages up and one at 63 pages down.
    if (along < ArrowLength)
        repeat = ScrollBarRepeat::LineUp;
    else if (along >= SecondArrowStart())
        repeat = ScrollBarRepeat::LineDown;
    else if (along < ThumbStart())
        repeat = ScrollBarRepeat::PageUp;
    else if (along >= ThumbStart() + ThumbLength())
        repeat = ScrollBarRepeat::PageDown;
    else
    {
        // A bar too short for a track has no pixels to drag over.
        if (Track() < 1)
            return false;
        repeat = ScrollBarRepeat::None;
        dragging = true;
        lastMouse = along;
        dragAnchor = along * range / Track();
        return true;
    }
    return false;
}

ScrollBarEvent ScrollBarModel::DragTo(int along)
{
    if (!dragging || along == lastMouse || Track() < 1)
        return ScrollBarEvent::None;
    lastMouse = along;
    const int units = along * range / Track();
    const int candidate = position + units - dragAnchor;
    // A refused candidate leaves position and anchor alone, so the thumb waits until the pointer
    // returns to where it fits.
    if (candidate >= 0 && candidate <= Last())
    {
        position = candidate;
        dragAnchor = units;
    }
    return ScrollBarEvent::ThumbTrack;
}

ScrollBarEvent ScrollBarModel::Release()
{
    const bool wasDragging = dragging;
    dragging = false;
    repeat = ScrollBarRepeat::None;
    return wasDragging ? ScrollBarEvent::ThumbRelease : ScrollBarEvent::None;
}

bool ScrollBarModel::PagingGoesOn(int along) const
{
    if (range < 1)
        return false;
    if (repeat == ScrollBarRepeat::PageUp)
        return along < ArrowLength + position * Track() / range;
    return along > ArrowLength + position * Track() / range + ThumbLength() - 1;
}

ScrollBarEvent ScrollBarModel::Tick(int along)
{
    switch (repeat)
    {
    case ScrollBarRepeat::LineUp:
        return LineUp();
    case ScrollBarRepeat::LineDown:
        return LineDown();
    case ScrollBarRepeat::PageUp:
    case ScrollBarRepeat::PageDown:
        // Tested before each step, because the previous page may have brought the thumb under the
        // pointer.
        if (!PagingGoesOn(along))
        {
            repeat = ScrollBarRepeat::None;
            return ScrollBarEvent::None;
        }
        return repeat == ScrollBarRepeat::PageUp ? PageUp() : PageDown();
    case ScrollBarRepeat::None:
        break;
    }
    return ScrollBarEvent::None;
}

ScrollBarEvent ScrollBarModel::LineUp()
{
    if (position <= 0)
        return ScrollBarEvent::None;
    --position;
    return ScrollBarEvent::LineUp;
}

ScrollBarEvent ScrollBarModel::LineDown()
{
    if (position >= Last())
        return ScrollBarEvent::None;
    ++position;
    return ScrollBarEvent::LineDown;
}

ScrollBarEvent ScrollBarModel::PageUp()
{
    const int next = position - thumbSize;
    // Landing exactly on 0 already counts as Top: with thumbSize 20, position 20 reports Top and
    // 21 reports PageUp.
    if (next < 1)
    {
        position = 0;
        return ScrollBarEvent::Top;
    }
    position = next;
    return ScrollBarEvent::PageUp;
}

ScrollBarEvent ScrollBarModel::PageDown()
{
    const int next = position + thumbSize;
    if (next < Last())
    {
        position = next;
        return ScrollBarEvent::PageDown;
    }
    position = Last();
    return ScrollBarEvent::Bottom;
}

ScrollBarEvent ScrollBarModel::Top()
{
    position = 0;
    return ScrollBarEvent::Top;
}

ScrollBarEvent ScrollBarModel::Bottom()
{
    if (range <= 0)
        return ScrollBarEvent::None;
    position = Last();
    return ScrollBarEvent::Bottom;
}

ScrollBarEvent ScrollBarModel::ScrollHere(int along)
{
    if (Track() < 1)
        return ScrollBarEvent::None;
    const int wanted = (along - ArrowLength) * range / Track();
    // std::clamp needs its upper bound to be no less than the lower, so a thumb larger than the
    // range is held to 0 here.
    position = std::clamp(wanted, 0, std::max(0, Last()));
    return ScrollBarEvent::ThumbTrack;
}
