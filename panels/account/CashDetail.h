#pragma once

#include <locale>
#include <string>

#include "ui/ComponentUI0.h"

class CustomGridTableDT;
class ListFailureLine;
class UltimateGrid;

/// The "Cash Detail" page of the portfolio panel: the account's cash
/// movements from the panel's cash-detail table (DeclareCashDetailTable),
/// which the panel binds and fills. GUI thread only.
class CashDetail : public ComponentUI0
{
public:
    CashDetail(wxWindow* parent, const std::locale& numbers, wxWindowID id = wxID_ANY,
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~CashDetail() override;

    virtual void ApplyTheme(const std::string& skin);
    /// After a fill: a rebuild unless one runs, and a repaint. Always true.
    bool RefreshGrid();

    UltimateGrid* m_Grid = nullptr;
    /// Says why the last fetch brought no list (a child of the page).
    ListFailureLine* m_Failure = nullptr;
    /// Owned by the grid.
    CustomGridTableDT* m_GridTable = nullptr;
};
