#pragma once

#include <string_view>

#include "ui/core/CellTextFilter.h"

/// The stock quote board's six column filters. Each compares the row's cell,
/// read as text, with the filter's value byte for byte (case-sensitive); a
/// value is taken up at the next rebuild, as for every text filter. The rules
/// themselves are the static Passes functions, so they are tested without a table.
///
/// Match is false when the view has no table, the row is missing or the
/// column shows no data column. Threads as CustomGridFilter.
class StockQuoteTextFilter : public CellTextFilter
{
public:
    using CellTextFilter::CellTextFilter;
};

/// "Mkt": "All" (the board toggles' word) or exactly the cell.
class StockQuoteBoardFilter : public StockQuoteTextFilter
{
public:
    StockQuoteBoardFilter() : StockQuoteTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value == "All"; }
};

/// "Board" (the trading board): "ALL" (the picker's word) or exactly the cell.
class StockQuoteTradeBoardFilter : public StockQuoteTextFilter
{
public:
    StockQuoteTradeBoardFilter() : StockQuoteTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value == "ALL"; }
};

/// "Sector": "ALL SECTORS" or exactly the cell.
class StockQuoteSectorFilter : public StockQuoteTextFilter
{
public:
    StockQuoteSectorFilter() : StockQuoteTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value == "ALL SECTORS"; }
};

/// "Subsector": "ALL SUBSECTORS" or exactly the cell.
class StockQuoteSubSectorFilter : public StockQuoteTextFilter
{
public:
    StockQuoteSubSectorFilter() : StockQuoteTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value == "ALL SUBSECTORS"; }
};

/// "Index": the cell lists index names each followed by "#"; value + "#"
/// must occur anywhere in it. Only the "#" bounds a name, so "XYZ" also
/// passes "ABCXYZ#"; "ALL" passes every cell.
class StockQuoteIndexFilter : public StockQuoteTextFilter
{
public:
    StockQuoteIndexFilter() : StockQuoteTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value == "ALL"; }
};

/// "Special Notations": an empty value or "ALL" passes; otherwise every
/// blank-separated code of the value must occur somewhere in the cell, in
/// any order.
class StockQuoteSpecialNotationsFilter : public StockQuoteTextFilter
{
public:
    StockQuoteSpecialNotationsFilter() : StockQuoteTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value.empty() || value == "ALL"; }
};
