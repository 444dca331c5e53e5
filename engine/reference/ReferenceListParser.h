#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/reference/ReferenceColumns.h"

class DataTable;
class SearchDatabase;

/// Name key -> code, first code wins.
using NameToCodeMap = std::map<std::string, std::string>;
/// Sector number -> colour (0x00BBGGRR), a copy taken under the sector lock.
using SectorColourMap = std::map<int, int>;

/// Turns the trading server's replies to the start-up reference requests into
/// rows of the engine's reference tables, name maps and search databases.
///
/// Every function works on reply text alone (the engine's loaders fetch it),
/// may run on a loader thread or the GUI thread, and takes each table's lock
/// per row: never two table locks at once. Nothing is emptied first: a reload
/// adds new rows and, where the reply's format says so, updates known ones.
/// Results: 1 when the reply was read (to its end, or to a line that ends it
/// by the format's rule), -1 when a line fails the format's checks; rows of
/// earlier lines stay in either case.
class ReferenceListParser
{
public:
    /// A stock or broker name with its ASCII letters upper-cased and every
    /// white-space character removed: the search text and the map key.
    static std::string NameKey(const std::string& name);

    /// The longest name, in bytes, a stock or broker keeps: well above any
    /// listed company's, and short enough that the search database's
    /// indexes and every list that shows it stay small.
    static constexpr std::size_t LongestName = 200;
    /// `name` cut to LongestName bytes, at a character's start.
    static std::string CutName(std::string name);

    /// The colour of a broker type: 1 yellow, 2 spring green, any other magenta.
    static int BrokerColour(int type);

    /// The "stockInit" reply into the stock list. Rebuilds the search
    /// database with the name key and the code of every accepted stock; on -1
    /// the search keeps the database of the last complete load (none at the first).
    static int LoadStockList(const std::string& reply, DataTable& stocks, SearchDatabase& search,
                             NameToCodeMap& nameToCode, const SectorColourMap& sectorColours);

    /// The "stockInitOneDay" reply: copies the listed regular-board stocks
    /// that the stock list holds into the one-day list.
    static int LoadOneDayStockList(const std::string& reply, const DataTable& stocks, DataTable& oneDay,
                                   NameToCodeMap& nameToCode);

    /// The "brokerInit" reply into the broker list. Rebuilds the search
    /// database with the name key of every broker; on -1 the search keeps the
    /// database of the last complete load (none at the first).
    static int LoadBrokerList(const std::string& reply, DataTable& brokers, SearchDatabase& search,
                              NameToCodeMap& nameToCode);

    /// The "etfInitList" reply (one JSON array) into the ETF list; ETFs
    /// already listed are left as they are. -1 when the reply is not an array.
    static int LoadEtfList(const std::string& reply, DataTable& etfs);

    /// The stream host of the "serverList" reply's first line. An empty reply
    /// gives the fallback host and port; otherwise host := element 1 and
    /// port := the configured port. Returns 1 when it set both, -1 (nothing
    /// changed) when the first line is unusable.
    static int ChooseStreamServer(const std::string& reply, const std::string& configuredPort,
                                  const std::string& fallbackHost, const std::string& fallbackPort,
                                  std::string& host, std::string& port);
};
