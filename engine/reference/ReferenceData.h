#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/reference/SearchDatabase.h"
#include "tables/DataTable.h"

class ReferenceCache;

/// Reference data: loaded after login by the start-up loaders and kept
/// current by the stream (stock list, remark and notation definitions).
///
/// Any thread. The tables guard themselves; the sectors and the name maps
/// sit behind the concern's own lock and come out as copies or through a
/// call that holds it; the search databases guard themselves.
class ReferenceData
{
public:
    struct Sector
    {
        std::string Name;
        int Colour = 0; ///< 0x00BBGGRR
    };
    struct SubSector
    {
        std::string SectorName;
        std::string SubSectorName;
    };
    /// Search text (name upper-cased, white space removed) -> code, first code wins.
    using NameMap = std::map<std::string, std::string>;

    /// Declares the tables' columns; the notation table holds its seed row.
    ReferenceData();
    ~ReferenceData();
    ReferenceData(const ReferenceData&) = delete;
    ReferenceData& operator=(const ReferenceData&) = delete;

    /// The per-stock and per-broker facts the stream's record handlers read,
    /// rebuilt from these lists when they change. Any thread.
    ReferenceCache& GetCache() { return *m_Cache; }

    DataTable& GetStockListTable() { return m_StockListTable; }
    /// The stocks one-day accounts may trade; stock-list columns.
    DataTable& GetOneDayStockListTable() { return m_OneDayStockListTable; }
    DataTable& GetBrokerListTable() { return m_BrokerListTable; }
    DataTable& GetEtfListTable() { return m_EtfListTable; }
    DataTable& GetRemarkTable() { return m_RemarkTable; }
    /// Keyed by REMARKSID (column 1); holds the seed row "00.0".
    DataTable& GetNotationTable() { return m_NotationTable; }
    /// Notation-table columns; DESCRIPTION holds a colour number.
    DataTable& GetNotationColourTable() { return m_NotationColourTable; }
    const DataTable& GetStockListTable() const { return m_StockListTable; }
    const DataTable& GetOneDayStockListTable() const { return m_OneDayStockListTable; }
    const DataTable& GetBrokerListTable() const { return m_BrokerListTable; }
    const DataTable& GetEtfListTable() const { return m_EtfListTable; }
    const DataTable& GetRemarkTable() const { return m_RemarkTable; }
    const DataTable& GetNotationTable() const { return m_NotationTable; }
    const DataTable& GetNotationColourTable() const { return m_NotationColourTable; }

    /// Approximate search over the stock names and codes and over the broker
    /// names; rebuilt by the stock and broker loaders, queried by the pickers.
    SearchDatabase& GetStockSearchDb() { return m_StockSearchDb; }
    SearchDatabase& GetBrokerSearchDb() { return m_BrokerSearchDb; }
    const SearchDatabase& GetStockSearchDb() const { return m_StockSearchDb; }
    const SearchDatabase& GetBrokerSearchDb() const { return m_BrokerSearchDb; }

    std::map<int, Sector> GetSectors() const;
    std::map<int, SubSector> GetSubSectors() const;
    /// The colour of a sector number; none when no such sector is known.
    std::optional<int> FindSectorColour(int number) const;
    /// The colour of the first sector of that name; none when there is none.
    std::optional<int> FindSectorColourByName(const std::string& name) const;
    /// Replaces sector `number` and sub-sector `subNumber` with their names and colour.
    void SetSector(int number, Sector sector);
    void SetSubSector(int number, SubSector subSector);
    /// Renames a sector or sub-sector, creating it (no colour) when unknown.
    void SetSectorName(int number, const std::string& name);
    void SetSubSectorName(int number, const std::string& name);
    void ClearSectors();
    /// Raised by every change of the sectors (not of the sub-sectors), never lowered. Any thread.
    std::uint64_t GetSectorsGeneration() const { return m_SectorsGeneration.load(std::memory_order_acquire); }

    /// The stock (or broker) name map. The loaders fill a copy and put it
    /// back whole, so a picker never reads a half-filled map.
    void SetStockNames(NameMap names);
    void SetBrokerNames(NameMap names);
    NameMap GetStockNames() const;
    NameMap GetBrokerNames() const;

private:
    DataTable m_StockListTable;
    DataTable m_OneDayStockListTable;
    DataTable m_BrokerListTable;
    DataTable m_EtfListTable;
    DataTable m_RemarkTable;
    DataTable m_NotationTable;
    DataTable m_NotationColourTable;

    mutable std::mutex m_Lock;
    std::map<int, Sector> m_Sectors;
    std::map<int, SubSector> m_SubSectors;
    std::atomic<std::uint64_t> m_SectorsGeneration{0};
    NameMap m_StockNameToCode;
    NameMap m_BrokerNameToCode;

    SearchDatabase m_StockSearchDb{"cdb/stockList.db", 5};
    SearchDatabase m_BrokerSearchDb{"cdb/brkList.db", 3};

    std::unique_ptr<ReferenceCache> m_Cache;
};
