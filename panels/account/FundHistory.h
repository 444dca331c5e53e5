#pragma once

#include <locale>
#include <string>

#include <wx/datetime.h>

#include "ui/ComponentUI5.h"

class CustomGridTableDT;
class ListFailureLine;
class UltimateGrid;

/// One list of the "Fund Activity" page (FundDetail): the movements of one
/// kind in the year its picker shows, from a fund table of the portfolio
/// panel (DeclareFundHistoryTable), which the panel binds and fills; the
/// panel also handles the picker's choice. GUI thread only.
class FundHistory : public ComponentUI5
{
public:
    /// The picker lists the years from 2025 to `today`'s and shows the last.
    FundHistory(wxWindow* parent, const std::locale& numbers, const wxDateTime& today,
                wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
    ~FundHistory() override;

    virtual void ApplyTheme(const std::string& skin);
    /// After a fill: a rebuild unless one runs, and a repaint. Always true.
    bool RefreshGrid();

    /// The year picker (the layout's read-only combo box).
    wxComboBox* m_YearCombo = nullptr;
    UltimateGrid* m_Grid = nullptr;
    /// Says why the last fetch brought no list (a child of the page).
    ListFailureLine* m_Failure = nullptr;
    /// Owned by the grid.
    CustomGridTableDT* m_GridTable = nullptr;
};
