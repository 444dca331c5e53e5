#pragma once

#include <locale>

#include "ui/CustomGridTableDT.h"

/// The grid table of a research page: a research table's rows, its
/// date-time cells shown as the day alone ("05 March 2026", local time;
/// empty without a date), every other cell as the base shows it. GUI thread only.
class ResearchGridTableDT : public CustomGridTableDT
{
public:
    ResearchGridTableDT(const std::locale& numbers, int reserve);

    wxString GetValue(int row, int col) override;
    wxString ValueOfSource(int row, int col, const GridCellSource& source) const override;
};
