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
    if (code.empty() || HasCode(code))
        return false;
    m_Stocks.push_back(code);
    CodesChanged();
    return true;
}

bool PersonalQuoteGridTableDT::RemoveCode(const std::string& code)
{
    const auto it = std::find(m_Stocks.begin(), m_Stocks.end(), code);
    if (it == m_Stocks.end())
        return false;
    m_Stocks.erase(it);
    CodesChanged();
    return true;
}

void PersonalQuoteGridTableDT::ClearCodes()
{
    m_Stocks.clear();
    CodesChanged();
}

bool PersonalQuoteGridTableDT::HasCode(const std::string& code) const
{
    return std::find(m_Stocks.begin(), m_Stocks.end(), code) != m_Stocks.end();
}

std::string PersonalQuoteGridTableDT::GetCodeList() const
{
    std::string line;
    for (const std::string& code : m_Stocks)
        line += (line.empty() ? "" : ",") + code;
    return line;
}

void PersonalQuoteGridTableDT::CodesChanged()
{
    m_Rows.SetCodes(std::set<std::string>(m_Stocks.begin(), m_Stocks.end()));
}
