/*
 * Tells account windows from others by their saved number, and gives a number its caption by way
 * of the kind that restores it.
 */
#include "workspace/core/WindowTypes.h"

#include <optional>

#include "workspace/core/PanelKinds.h"

bool IsAccountWindow(int type)
{
    switch (type)
    {
    case WindowType::OrderList:
    case WindowType::TradeList:
    case WindowType::Portfolio:
    case WindowType::ConditionalOrderList:
    case WindowType::TradeHistory:
    case WindowType::CombinedPortfolio:
    case WindowType::CashWithdrawList:
    case WindowType::CashWithdrawListOld:
    case WindowType::ProfitAndLoss:
    case WindowType::EIPO:
    case WindowType::Obligasi:
    case WindowType::Reksadana:
    case WindowType::GTCOrderList:
    case WindowType::TrailingOrderList:
        return true;
    default:
        return false;
    }
}

// 36 gives "Cash Withdraw List" through the kind that replaces it; 42 gives "Base Menu" although
// its row has a caption, because no kind restores it.
std::string WindowTypeName(int type)
{
    if (type == WindowType::TopContainer || type == WindowType::Floating)
        return {};
    // A window comes back under the caption it was opened with: one table
    // of captions, the creators'.
    if (const std::optional<PanelKind> kind = RestoreKindOf(type))
        return std::string(GetPanelKind(*kind).caption);
    return "Base Menu";
}
