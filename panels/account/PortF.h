#pragma once

#include <locale>
#include <string>

#include "ui/ComponentUI0.h"

class PortFGrid;
class PortFolioGridTableDT;

/// The "Portfolio" page of the portfolio panel: one row per stock held, from
/// the panel's holdings table (DeclareHoldingsTable), which the panel binds,
/// fills and refreshes. GUI thread only.
class PortF : public ComponentUI0
{
public:
    PortF(wxWindow* parent, const std::locale& numbers, wxWindowID id = wxID_ANY,
          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~PortF() override;

    void ApplyTheme(const std::string& skin);

    PortFGrid* m_Grid = nullptr;
    /// Owned by the grid.
    PortFolioGridTableDT* m_GridTable = nullptr;
};
