#pragma once

#include "ui/core/GridRowView.h"

/// The rows of a fund order grid (order list, history): as GridRowView,
/// except that while the grid is sorted by the order date (data column
/// `dateColumn`, a date-time) the orders without a date stay in the view,
/// below the dated ones when the newest come first. A date sort alone
/// would leave them out, and an order never leaves its list for lacking
/// its time. Threads as GridRowView.
class FundOrderRowView : public GridRowView
{
public:
    FundOrderRowView(int reserve, int dateColumn) : GridRowView(reserve), m_DateColumn(dateColumn) {}

protected:
    bool DoRebuild() override;

private:
    const int m_DateColumn;
};
