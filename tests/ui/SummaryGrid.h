// A plain wxGrid that, like the grid control, can show a summary bar: the
// table and the export ask the grid through GridViewState whether it does.
#pragma once

#include <wx/grid.h>

#include "ui/core/GridViewState.h"

class SummaryGrid : public wxGrid, public GridViewState
{
public:
    explicit SummaryGrid(wxWindow* parent) : wxGrid(parent, wxID_ANY) {}
    bool IsSummaryShown() const override { return m_ShowSummary; }
    bool m_ShowSummary = false;
};
