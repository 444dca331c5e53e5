/*
 * Holds the fixed grid layouts of the corporate-action pages and finds them by kind. Each layout
 * refers to a constant column array through a span, without copying, so what Find and All return
 * stays valid for the whole run and needs no lock. An entry's place in its array is its place in
 * the grid, while its dataColumn says which engine column it reads, and the two may differ.
 */
#include "panels/research/core/CAPageLayout.h"

#include <wx/defs.h>

namespace
{
constexpr int L = wxALIGN_LEFT;
constexpr int R = wxALIGN_RIGHT;

// Every column shows a zero but the stock code (and the stock dividend's
// per-share figure), which would read as a code "0".
constexpr CAPageColumn kRups[] = {
    {"ID", false, 0, 0, true, L, 0, true, false},
    {"Issued Date", false, 0, 1, false, L, 0, true, false},
    {"RUPS Date", true, 60, 2, false, L, 0, true, false},
    {"Stock", true, 20, 3, true, L, 0, false, true},
    {"Venue", true, 90, 4, true, L, 0, true, false},
    {"Perihal", true, 60, 5, true, L, 0, true, false},
    {"Remarks", false, 0, 6, true, L, 0, true, false},
};

// Remarks stands last in the grid but reads engine column 6, ahead of the 7 and 8 of the two
// columns before it, so dataColumn must not be renumbered to match the grid.
constexpr CAPageColumn kWarrants[] = {
    {"ID", false, 0, 0, true, L, 0, true, false},
    {"Listing Date", true, 60, 1, false, L, 0, true, false},
    {"Maturity Date", true, 80, 2, false, L, 0, true, false},
    {"Expiry Date", true, 80, 3, false, L, 0, true, false},
    {"Stock", true, 80, 4, true, L, 0, false, true},
    {"Type", true, 60, 5, true, L, 0, true, false},
    {"Ex Period", true, 200, 7, false, L, 0, true, false},
    {"Ex Price", true, 80, 8, false, L, 0, true, false},
    {"Remarks", true, 400, 6, false, L, 0, true, false},
};

// Description is last here yet reads engine column 7, between Trd Period (6) and Rights Ratio (8).
constexpr CAPageColumn kRights[] = {
    {"ID", false, 0, 0, true, L, 0, true, false},
    {"Issued Date", false, 60, 1, false, L, 0, true, false},
    {"Cum Date", true, 80, 2, false, L, 0, true, false},
    {"Ex Date", true, 80, 3, false, L, 0, true, false},
    {"Rec Date", true, 80, 4, false, L, 0, true, false},
    {"Stock", true, 80, 5, true, L, 0, false, true},
    {"Trd Period", true, 150, 6, false, L, 0, true, false},
    {"Rights Ratio", true, 150, 8, true, L, 0, true, false},
    {"Ex Price", true, 80, 9, true, R, 0, true, false},
    {"Description", true, 800, 7, true, L, 0, true, false},
};

// Price has showZero off, so a zero price is left blank along with a zero stock code.
constexpr CAPageColumn kStockDividend[] = {
    {"ID", false, 0, 0, true, L, 0, true, false},        {"Cum Date", true, 80, 1, false, L, 0, true, false},
    {"Ex Date", true, 80, 2, false, L, 0, true, false},  {"Rec Date", true, 80, 3, false, L, 0, true, false},
    {"Pay Date", true, 80, 4, false, L, 0, true, false}, {"Stock", true, 40, 5, true, L, 0, false, true},
    {"Ratio", true, 80, 6, true, L, 0, true, false},     {"Price", true, 80, 7, true, L, 2, false, false},
};

// Proceed also has two decimals, but unlike the stock dividend's Price it shows a zero and is
// aligned right.
constexpr CAPageColumn kCashDividend[] = {
    {"ID", false, 0, 0, true, L, 0, true, false},        {"Cum Date", true, 80, 1, false, L, 0, true, false},
    {"Ex Date", true, 80, 2, false, L, 0, true, false},  {"Rec Date", true, 80, 3, false, L, 0, true, false},
    {"Pay Date", true, 80, 4, false, L, 0, true, false}, {"Stock", true, 40, 5, true, L, 0, false, true},
    {"Proceed", true, 80, 6, true, R, 2, true, false},
};

// The record date and the old and new prices of the split tables get no column.
constexpr CAPageColumn kSplit[] = {
    {"ID", false, 0, 0, true, L, 0, true, false},
    {"Issued Date", true, 60, 1, false, L, 0, true, false},
    {"Old Px End Date", true, 80, 2, false, L, 0, true, false},
    {"New Px Start Date", true, 50, 3, false, L, 0, true, false},
    {"Stock", true, 60, 5, true, L, 0, false, true},
    {"Ratio", true, 80, 6, true, L, 0, true, false},
};

// "split" and "reverse" share kSplit, so both engine tables must keep the same column order. The
// order of the entries is what All returns, and so the order of the pages.
constexpr CAPageLayout kLayouts[] = {
    {"rups", kRups, true},
    {"warrants", kWarrants, false},
    {"rights", kRights, false},
    {"cashdiv", kCashDividend, true},
    {"stockdiv", kStockDividend, true},
    {"split", kSplit, true},
    {"reverse", kSplit, true},
};
} // namespace

const CAPageLayout* CAPageLayouts::Find(std::string_view kind)
{
    // The loop variable has to be a reference: the address returned is that of the array's
    // element, and a copy would be gone after the return.
    for (const CAPageLayout& layout : kLayouts)
        if (layout.kind == kind)
            return &layout;
    return nullptr;
}

std::span<const CAPageLayout> CAPageLayouts::All()
{
    return kLayouts;
}
