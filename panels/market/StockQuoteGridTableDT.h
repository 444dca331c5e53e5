#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

/// The stock quote board's grid table: the engine's stock-quote table shown
/// through a plain row view with room for 2000 rows in each list, so that a
/// rebuild of the whole market does not reallocate. The columns are declared
/// by DeclareStockQuoteColumns. GUI thread only, as every grid table.
class StockQuoteGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit StockQuoteGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows) {}
};
