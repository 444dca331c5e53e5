#pragma once

#include <locale>
#include <string>

#include "ui/CustomGridTableDT.h"

class CurrencyRowView;

/// The currency board's grid table: the rates of the base its row view (CurrencyRowView) filters by,
/// initially "IDR", with room for 2000 rows. GUI thread only, as every grid table.
class CurrenciesGridTableDT : public CustomGridTableDT
{
public:
    explicit CurrenciesGridTableDT(const std::locale& numbers);

    /// The base shown from the next refresh on (case counts); "IDR" and "USD" move "Last" to their rate at
    /// once.
    void SetBase(const std::string& base);
    std::string GetBase() const;
    CurrencyRowView& GetFilterRows();
    const CurrencyRowView& GetFilterRows() const;
};
