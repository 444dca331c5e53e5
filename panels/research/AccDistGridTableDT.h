#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

/// An Acc/Dist grid's table: room for 2000 brokers; the volumes (columns 1,
/// 4 and 7) show in lots of 100 shares and the values (2 and 5) in millions,
/// whole numbers cut toward zero in the number locale. GUI thread only.
class AccDistGridTableDT : public CustomGridTableDT
{
public:
    static constexpr int kReservedRows = 2000;

    explicit AccDistGridTableDT(const std::locale& numbers)
        : CustomGridTableDT(numbers, kReservedRows), m_Numbers(numbers)
    {
    }

    wxString GetValue(int row, int col) override;
    /// The lots and millions are this table's texts, not the row view's.
    bool CellsFollowRowView() const override { return false; }

private:
    const std::locale& m_Numbers;
};
