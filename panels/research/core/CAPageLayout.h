#pragma once

#include <span>
#include <string_view>

/// One grid column of a corporate-action page: its label, whether it is
/// shown, its width, the engine table's column it reads, the direction of its
/// first sort, its horizontal alignment (wxALIGN_LEFT or wxALIGN_RIGHT), its
/// decimals, whether a zero shows and whether the stock filter sits on it.
struct CAPageColumn
{
    std::string_view label;
    bool shown;
    int width;
    int dataColumn;
    bool ascending;
    int align;
    int decimals;
    bool showZero;
    bool stockFilter;
};

/// The grid of one kind of corporate action ("rups", "warrants", "rights",
/// "stockdiv", "cashdiv", "split", "reverse"): its columns in order, and
/// whether they are fitted to the page's width (the wide text pages scroll
/// sideways instead).
struct CAPageLayout
{
    std::string_view kind;
    std::span<const CAPageColumn> columns;
    bool fitToPage;
};

namespace CAPageLayouts
{
/// The layout of `kind`, compared byte for byte; nullptr for any other text.
const CAPageLayout* Find(std::string_view kind);
/// Every kind, in the order the corporate-action panel shows its pages.
std::span<const CAPageLayout> All();
} // namespace CAPageLayouts
