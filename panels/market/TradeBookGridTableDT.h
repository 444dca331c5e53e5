#pragma once

#include <locale>
#include <string>

#include "ui/CustomGridTableDT.h"

/// The trade book's grid table: a plain table over the "TB." topic with room
/// for 2000 prices, and the key it shows, which owners compare before they
/// set another. GUI thread only.
class TradeBookGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit TradeBookGridTableDT(const std::locale& numbers) : CustomGridTableDT(numbers, kReservedRows) {}

    /// "TB." + code + "." + board, or empty.
    void SetKey(const std::string& key) { m_Key = key; }
    const std::string& GetKey() const { return m_Key; }

private:
    std::string m_Key;
};
