/*
 * Opens a batch on the text cache at construction and closes it at destruction; without a cache
 * neither does anything.
 */
#include "platform/gtk/GlyphBatch.h"

#include "platform/gtk/CairoFill.h"
#include "platform/gtk/CellTextCache.h"

GlyphBatch::GlyphBatch(wxDC& dc, CellTextCache* cache, bool fills) : m_Cache(cache)
{
    if (m_Cache != nullptr)
        m_Cache->BeginBatch(CairoContextOf(dc), fills);
}

GlyphBatch::~GlyphBatch()
{
    if (m_Cache != nullptr)
        m_Cache->EndBatch();
}
