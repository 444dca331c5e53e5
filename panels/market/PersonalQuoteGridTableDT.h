#pragma once

#include <locale>
#include <string>
#include <vector>

#include "ui/CustomGridTableDT.h"

class PersonalQuoteRows;

/// The watch list's grid table over the engine's quote table: the codes of
/// the list in the user's order, each once, and the regular-board quote row
/// of each (PersonalQuoteRows). Every change of the codes makes the next
/// rebuild run. GUI thread only.
class PersonalQuoteGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit PersonalQuoteGridTableDT(const std::locale& numbers);

    /// Appends a code unless it is empty or listed; true when appended.
    bool AddCode(const std::string& code);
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
};
