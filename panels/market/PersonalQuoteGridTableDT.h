#pragma once

#include <cstddef>
#include <locale>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/CustomGridTableDT.h"

class PersonalQuoteRows;

/// The watch list's grid table over the engine's quote table: the codes of
/// the list in the user's order, each once, at most kMaxCodes, and the
/// regular-board quote row of each (PersonalQuoteRows). Every change of the
/// codes makes the next rebuild run; a change costs the list's length once,
/// however many codes it brings. GUI thread only.
class PersonalQuoteGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;
    /// The most codes a list holds: the exchange lists fewer than half as many stocks.
    static constexpr std::size_t kMaxCodes = kReservedRows;

    explicit PersonalQuoteGridTableDT(const std::locale& numbers);

    /// Appends a code unless it is empty or listed, or the list is full;
    /// true when appended.
    bool AddCode(const std::string& code);
    /// The list becomes `codes` (distinct, none empty, at most kMaxCodes).
    void SetCodes(std::vector<std::string> codes);
    bool IsFull() const { return m_Stocks.size() >= kMaxCodes; }
    /// True when the code was listed.
    bool RemoveCode(const std::string& code);
    void ClearCodes();
    bool HasCode(const std::string& code) const;
    const std::vector<std::string>& GetCodes() const { return m_Stocks; }
    /// The codes joined by "," ("" for none): the line of the list's file.
    std::string GetCodeList() const;

    /// The list shown; "" until one is opened or saved.
    wxString m_ListName;

private:
    void CodesChanged();

    PersonalQuoteRows& m_Rows;
    std::vector<std::string> m_Stocks;
    /// The codes of m_Stocks, to look one up at once.
    std::unordered_set<std::string> m_Listed;
};
