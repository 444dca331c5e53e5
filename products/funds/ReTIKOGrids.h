#pragma once

#include <locale>
#include <memory>

class CustomGridTableDT;
class DataTable;
class UltimateGrid;

/// The grid tables of the fund panel's account pages and how each is bound
/// to its grid. Every column is light grey (204,204,204) on black,
/// vertically centred, sortable, shows zeros and has no filter; GUI thread.
namespace ReTIKOGrids
{
/// Hands `table` (bound, its columns added) to `host`'s grid with ownership
/// and row selection, sortable, fitted to the page, sorted by column 1.
void Bind(UltimateGrid& host, CustomGridTableDT* table, bool ascending);

/// The "Portfolio" grid over a FundAccountData::DeclarePortfolioTable table:
/// "No.", "Name", "Type", "Total Investasi", "Unit Dimiliki",
/// "NAV Rata-rata", "NAV Saat ini", "Nilai Rata-rata", "Nilai Pasar",
/// "+/-", "+/- (%)" and the "Beli" and "Jual" buttons. The invested sum,
/// both values and the gain are summed in the summary bar; sorted by one of
/// them or by the units, the holdings where it is 0 are left out.
CustomGridTableDT* NewPortfolioTable(const std::shared_ptr<DataTable>& holdings, const std::locale& numbers);
/// The "Order List" and "History" grids over a
/// FundAccountData::DeclareOrderTable table: "No.", "Date", "Name", "Type",
/// "Order Type", "Nominal (Rp.)", "Status" (in the row's colour). "Date"
/// shows the day and sorts by the order's time, dateless orders last when
/// the newest come first.
CustomGridTableDT* NewOrderTable(const std::shared_ptr<DataTable>& orders, const std::locale& numbers);
} // namespace ReTIKOGrids
