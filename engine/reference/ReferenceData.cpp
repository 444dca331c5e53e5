/*
 * Guards the sector and sub-sector lists and the stock and broker name maps with one mutex.
 * Getters return copies, which callers read without the lock but which miss later changes. Writes
 * to the sectors also raise a generation, by which ReferenceCache notices stale facts; sub-sector
 * and name-map writes do not.
 */
#include "engine/reference/ReferenceData.h"

#include "engine/TableSchemas.h"
#include "engine/reference/ReferenceCache.h"

using MutexLock = std::lock_guard<std::mutex>;

ReferenceData::ReferenceData() : m_Cache(std::make_unique<ReferenceCache>(*this))
{
    TableSchemas::Declare(*this);
}

// Defined where ReferenceCache is a complete type, as the unique_ptr needs to delete it.
ReferenceData::~ReferenceData() = default;

std::map<int, ReferenceData::Sector> ReferenceData::GetSectors() const
{
    MutexLock lock(m_Lock);
    return m_Sectors;
}

std::map<int, ReferenceData::SubSector> ReferenceData::GetSubSectors() const
{
    MutexLock lock(m_Lock);
    return m_SubSectors;
}

std::optional<int> ReferenceData::FindSectorColour(int number) const
{
    MutexLock lock(m_Lock);
    const auto it = m_Sectors.find(number);
    if (it == m_Sectors.end())
        return std::nullopt;
    return it->second.Colour;
}

std::optional<int> ReferenceData::FindSectorColourByName(const std::string& name) const
{
    MutexLock lock(m_Lock);
    // Runs in ascending number order, so of two sectors sharing a name the lower number's colour
    // wins.
    for (const auto& [number, sector] : m_Sectors)
        if (sector.Name == name)
            return sector.Colour;
    return std::nullopt;
}

void ReferenceData::SetSector(int number, Sector sector)
{
    MutexLock lock(m_Lock);
    m_Sectors[number] = std::move(sector);
    // Raised after the write and under the lock: a reader that sees the new number and then locks
    // finds the new sector.
    m_SectorsGeneration.fetch_add(1, std::memory_order_release);
}

void ReferenceData::SetSubSector(int number, SubSector subSector)
{
    MutexLock lock(m_Lock);
    m_SubSectors[number] = std::move(subSector);
}

void ReferenceData::SetSectorName(int number, const std::string& name)
{
    MutexLock lock(m_Lock);
    // An unknown number gains an entry here; a known one keeps its colour.
    m_Sectors[number].Name = name;
    m_SectorsGeneration.fetch_add(1, std::memory_order_release);
}

void ReferenceData::SetSubSectorName(int number, const std::string& name)
{
    MutexLock lock(m_Lock);
    m_SubSectors[number].SubSectorName = name;
}

void ReferenceData::ClearSectors()
{
    MutexLock lock(m_Lock);
    m_Sectors.clear();
    m_SubSectors.clear();
    m_SectorsGeneration.fetch_add(1, std::memory_order_release);
}

void ReferenceData::SetStockNames(NameMap names)
{
    MutexLock lock(m_Lock);
    m_StockNameToCode = std::move(names);
}

void ReferenceData::SetBrokerNames(NameMap names)
{
    MutexLock lock(m_Lock);
    m_BrokerNameToCode = std::move(names);
}

ReferenceData::NameMap ReferenceData::GetStockNames() const
{
    MutexLock lock(m_Lock);
    return m_StockNameToCode;
}

ReferenceData::NameMap ReferenceData::GetBrokerNames() const
{
    MutexLock lock(m_Lock);
    return m_BrokerNameToCode;
}
