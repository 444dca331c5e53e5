/*
 * Forwards the base currency to the CurrencyRowView that filters the rows. The constructor hands
 * that view to the base class, and both accessors cast back to it, so the casts hold only while
 * GetRowView returns a CurrencyRowView.
 */
#include "panels/market/CurrenciesGridTableDT.h"

#include <memory>

#include "panels/market/core/CurrencyRowView.h"

CurrenciesGridTableDT::CurrenciesGridTableDT(const std::locale& numbers)
    : CustomGridTableDT(numbers, std::make_unique<CurrencyRowView>(2000))
{
}

void CurrenciesGridTableDT::SetBase(const std::string& base)
{
    GetFilterRows().SetBase(base);
}

std::string CurrenciesGridTableDT::GetBase() const
{
    return GetFilterRows().GetBase();
}

CurrencyRowView& CurrenciesGridTableDT::GetFilterRows()
{
    // The constructor gave the base this kind of view.
    return static_cast<CurrencyRowView&>(GetRowView());
}

const CurrencyRowView& CurrenciesGridTableDT::GetFilterRows() const
{
    return static_cast<const CurrencyRowView&>(GetRowView());
}
