#pragma once

class CellTextCache;
class wxDC;

/// Gathers the placed texts drawn on a drawing context through a text
/// cache while it lives, and draws them together when it ends (see
/// CellTextCache::BeginBatch for what may be drawn under one). Nothing is
/// gathered without a cache or where the context does not draw through cairo.
class GlyphBatch
{
public:
    /// With `fills`, the batch takes borderless fills as well (CellTextCache::BeginBatch).
    GlyphBatch(wxDC& dc, CellTextCache* cache, bool fills = false);
    ~GlyphBatch();
    GlyphBatch(const GlyphBatch&) = delete;
    GlyphBatch& operator=(const GlyphBatch&) = delete;

private:
    CellTextCache* m_Cache;
};
