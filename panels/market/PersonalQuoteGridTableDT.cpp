/*
 * Keeps a watch list's codes twice, in a vector for the user's order and in a hash set for lookup,
 * and hands them to the row view as a sorted set after each change. Both must hold the same codes,
 * so every method that changes one changes the other before it calls CodesChanged.
 */
#include "panels/market/PersonalQuoteGridTableDT.h"

#include <algorithm>
#include <memory>
#include <set>

#include "panels/market/core/PersonalQuoteRows.h"

PersonalQuoteGridTableDT::PersonalQuoteGridTableDT(const std::locale& numbers)
    : CustomGridTableDT(numbers, std::make_unique<PersonalQuoteRows>(kReservedRows)),
      m_Rows(static_cast<PersonalQuoteRows&>(GetRowView()))
{
}

bool PersonalQuoteGridTableDT::AddCode(const std::string& code)
{
    // The insert stands last because it changes m_Listed: an empty code or a full list must not
    // reach it.
    if (code.empty() || IsFull() || !m_Listed.insert(code).second)
        return false;
    m_Stocks.push_back(code);
    CodesChanged();
    return true;
}

void PersonalQuoteGridTableDT::SetCodes(std::vector<std::string> codes)
{
    m_Stocks = std::move(codes);
    m_Listed = std::unordered_set<std::string>(m_Stocks.begin(), m_Stocks.end());
    CodesChanged();
}

bool PersonalQuoteGridTableDT::RemoveCode(const std::string& code)
{
    if (m_Listed.erase(code) == 0)
        return false;
    // The erase above proved the code is listed, so find cannot return end(), which erase must not
    // be given.
    m_Stocks.erase(std::find(m_Stocks.begin(), m_Stocks.end(), code));
    CodesChanged();
    return true;
}

void PersonalQuoteGridTableDT::ClearCodes()
{
    m_Stocks.clear();
    m_Listed.clear();
    CodesChanged();
}

bool PersonalQuoteGridTableDT::HasCode(const std::string& code) const
{
    return m_Listed.count(code) > 0;
}

std::string PersonalQuoteGridTableDT::GetCodeList() const
{
    std::string line;
    for (const std::string& code : m_Stocks)
    {
        if (!line.empty())
            line += ',';
        line += code;
    }
    return line;
}

void PersonalQuoteGridTableDT::CodesChanged()
{
    m_Rows.SetCodes(std::set<std::string>(m_Stocks.begin(), m_Stocks.end()));
}
