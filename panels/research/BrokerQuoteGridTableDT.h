#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

/// The broker ranking grid's table: room for 2000 brokers.
class BrokerQuoteGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit BrokerQuoteGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows) {}
};
