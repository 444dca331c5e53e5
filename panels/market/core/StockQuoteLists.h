#pragma once

#include <string>

#include "tables/DataTable.h"

/// The value lists the stock quote board's pickers offer, each a DataTable
/// keyed by its first column (a row whose first text is empty or already
/// there is not added):
/// - boards ("BOARD", "CODE"): "ALL", then the remarks of type "4";
/// - sectors ("SECT", "CODE"): "ALL SECTORS", then the remarks of type "14";
/// - sub-sectors ("SUBSECT", "CODE", "SUBCODE"): "ALL SUBSECTORS", then the
///   type-"15" remarks of the chosen sector (RebuildSubSectors);
/// - notations ("TYPE", "CODE", "Desc" labelled "Description"): the remarks
///   of types "18" to "29", code first.
///
/// Built from the engine's remark table (REMARKSID, TYPE, VALUE, DESCRIPTION),
/// read under its lock. GUI thread; the pickers read the lists.
class StockQuoteLists
{
public:
    /// Declares the four lists' columns.
    StockQuoteLists();

    /// Fills the board, sector and notation lists from `remarks` (once: rows
    /// that reach the remarks later are not taken).
    void Build(const DataTable& remarks);
    /// Refills the sub-sector list for the sector named `sector`: "ALL
    /// SUBSECTORS", then every type-"15" remark whose value begins with the
    /// sector's code. Only that first row for "ALL SECTORS" or an unknown sector.
    void RebuildSubSectors(const DataTable& remarks, const std::string& sector);

    DataTable& GetBoardList() { return m_BoardList; }
    DataTable& GetSectorList() { return m_SectorList; }
    DataTable& GetSubSectorList() { return m_SubSectorList; }
    DataTable& GetNotationList() { return m_NotationList; }

private:
    DataTable m_BoardList;
    DataTable m_SectorList;
    DataTable m_SubSectorList;
    DataTable m_NotationList;
};
