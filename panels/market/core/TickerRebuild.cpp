/*
 * Runs the table copy on the worker and keeps its result until the owner takes it.
 */
#include "panels/market/core/TickerRebuild.h"

#include <utility>

void TickerRebuild::SetTables(const DataTable& indices, const DataTable& worldIndices, const DataTable& rates)
{
    m_Indices = &indices;
    m_WorldIndices = &worldIndices;
    m_Rates = &rates;
}

TickerSnapshot TickerRebuild::TakeSnapshot()
{
    // Leaves an empty snapshot behind, so a second take before another run yields no parts.
    return std::exchange(m_Snapshot, TickerSnapshot());
}

void TickerRebuild::Run()
{
    if (m_RunStarts)
        m_RunStarts();
    if (m_Indices != nullptr && m_WorldIndices != nullptr && m_Rates != nullptr)
        m_Snapshot = TickerSnapshot::Read(*m_Indices, *m_WorldIndices, *m_Rates, m_Seen, m_Closing);
    else
        m_Snapshot = TickerSnapshot();
    Finish();
}
