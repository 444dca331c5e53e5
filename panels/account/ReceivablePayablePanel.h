#pragma once

#include <array>
#include <optional>
#include <string>

#include "panels/account/ReceivablePayablePanelUI.h"
#include "panels/account/core/PortfolioHeader.h"

/// The "Receivable / Payable" page of the portfolio panel: what is due to or
/// from the customer on the trade day and the next two settlement days, each
/// amount coloured by its sign. GUI thread only.
class ReceivablePayablePanel : public ReceivablePayablePanelUI
{
public:
    using ReceivablePayablePanelUI::ReceivablePayablePanelUI;

    /// Colours of the skin; in "Dark" and "Material" the "T + 0" amount turns
    /// yellow whatever its sign, the others keep theirs.
    void ApplyTheme(const std::string& skin);
    /// Shows the days given (ReadSettlementDays); a day without a value is
    /// emptied, so no other fetch's amount stays beside this one's.
    void UpdateValues(const std::array<std::optional<SettlementDay>, kSettlementDays>& days);
};
