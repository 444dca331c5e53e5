#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

/// The date-range broker summary's grid table: a plain table with room for 2000 rows.
class StockSumFullGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit StockSumFullGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows)
    {
    }
};
