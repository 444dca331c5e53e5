#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "panels/market/core/SelectedQuoteFormat.h"

class DataTable;

// How the quote box reads the engine's tables: each read copies what the box
// needs under that table's lock and lets the lock go, so the box keeps no row
// from tick to tick and never holds two tables' locks at once.

/// The figures of the quote table's row `rowKey` (code + "." + board), or
/// nothing while the table has no such row.
std::optional<QuoteFigures> ReadQuoteFigures(const DataTable& quotes, std::string_view rowKey);

/// REMARKS2 and STOCK_TYPE of a stock in the stock list.
struct StockNotationTexts
{
    std::string remarks;
    std::string stockType;
};

/// The notation texts of the stock list's row `code`, or nothing while it has none.
std::optional<StockNotationTexts> ReadStockNotationTexts(const DataTable& stocks, std::string_view code);

/// A lookup of DESCRIPTION by REMARKSID in the remark table; each call takes
/// the table's lock on its own. The table must outlive the lookup.
RemarkLookup RemarkTableLookup(const DataTable& remarks);
