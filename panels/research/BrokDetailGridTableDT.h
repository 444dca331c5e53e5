#pragma once

#include <locale>

#include <wx/string.h>

#include "ui/CustomGridTableDT.h"

/// The broker trades grid's table: room for 32,000 trades, and the broker
/// whose trades it shows (empty for none).
class BrokDetailGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 32000;

    explicit BrokDetailGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows) {}

    wxString m_Broker;
};
