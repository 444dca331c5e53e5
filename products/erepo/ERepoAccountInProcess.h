#pragma once

#include "products/erepo/ERepoAccountInProcessUI.h"

/// "E-Repo Account In Process": the notice as its layout shows it; no skin,
/// no state, no window type. GUI thread only.
class ERepoAccountInProcess : public ERepoAccountInProcessUI
{
public:
    using ERepoAccountInProcessUI::ERepoAccountInProcessUI;
};
