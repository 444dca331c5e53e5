#pragma once

#include <string_view>

#include "ui/core/CellTextFilter.h"

/// The fund product list's three filters, each on the text of the cell its
/// column shows. The rules are the static Passes functions, tested without
/// a table. Threads as CustomGridFilter.

/// The fund name: an empty value passes every row; otherwise, both texts
/// lower-cased byte by byte (ASCII letters), the cell must contain the
/// value, so a value longer than the name never passes.
class FundNameFilter : public CellTextFilter
{
public:
    FundNameFilter() : CellTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value.empty(); }
};

/// The fund type: Every passes every row, any other value only a cell that
/// equals it exactly (same length, same case).
class FundTypeFilter : public CellTextFilter
{
public:
    static constexpr const char* Every = "All Fund Type";

    FundTypeFilter() : CellTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value == Every; }
};

/// The investment manager, on the product table's "imName" column: Every
/// passes every row, any other value only a cell that equals it exactly.
class ManagementFilter : public CellTextFilter
{
public:
    static constexpr const char* Every = "All Asset Management";

    ManagementFilter() : CellTextFilter(&Passes, &PassesAll) {}
    static bool Passes(std::string_view value, std::string_view cell);
    static bool PassesAll(std::string_view value) { return value == Every; }
};
