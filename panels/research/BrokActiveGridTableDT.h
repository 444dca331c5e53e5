#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

/// The broker activity grid's table: a plain table with room for 2000 stocks.
class BrokActiveGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit BrokActiveGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows) {}
};
