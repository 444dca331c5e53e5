#pragma once

#include "ui/CustomGridTableDT.h"

/// The grid table of the "Portfolio" page (PortF) over the portfolio panel's
/// holdings table (DeclareHoldingsTable).
class PortFolioGridTableDT : public CustomGridTableDT
{
public:
    using CustomGridTableDT::CustomGridTableDT;
};
