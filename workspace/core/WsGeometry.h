#pragma once

/// A point in pixels (page or screen coordinates, as the holder says).
struct WsPoint
{
    int x = 0;
    int y = 0;
    bool operator==(const WsPoint&) const = default;
};

/// A size in pixels.
struct WsSize
{
    int width = 0;
    int height = 0;
    bool operator==(const WsSize&) const = default;
};

/// A rectangle in pixels: its top-left corner and its size.
struct WsRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WsRect&) const = default;
    /// True when `p` lies inside (the right and bottom edges are outside).
    bool Contains(WsPoint p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    WsSize Size() const { return {width, height}; }
};
