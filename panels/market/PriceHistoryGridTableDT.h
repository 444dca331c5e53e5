#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

/// The price history's grid table: a plain table with room for 2000 rows.
class PriceHistoryGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit PriceHistoryGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows)
    {
    }
};
