#pragma once

#include <set>
#include <string>

#include "ui/core/GridRowView.h"

/// The watch list's rows of the engine's quote table: the regular-board row
/// of every listed code. The codes are the panel's own copy, handed over on
/// the GUI thread under the rebuild lock, so a rebuild reading the quote
/// table never takes a second table's lock; a new set makes the next
/// rebuild run even when no quote moved.
class PersonalQuoteRows : public GridRowView
{
public:
    explicit PersonalQuoteRows(int reserve);

    /// The codes shown from the next rebuild on. GUI thread.
    void SetCodes(std::set<std::string> codes);

protected:
    bool FiltersChanged() override;
    /// Board exactly "RG" and a listed, non-empty code.
    bool RowPassesFilters(int dataRow, const DataRow& row) override;
    void ApplyFilters() override;

private:
    std::set<std::string> m_Codes;
    std::set<std::string> m_Applied;
    bool m_AppliedOnce = false;
};
