#pragma once

#include "ui/UltimateGrid.h"

/// The grid panel of the "Portfolio" page (PortF): the shared grid panel,
/// whose cell tool-tips show each hovered cell's text.
class PortFGrid : public UltimateGrid
{
public:
    using UltimateGrid::UltimateGrid;
};
