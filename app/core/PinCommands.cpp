/*
 * Lists the account commands by code, with what each needs before it may run, and finds one by its
 * code. Nothing here checks the PIN, the agreement or the page: the flags only tell the caller
 * what to check.
 */
#include "app/core/PinCommands.h"

#include <algorithm>

namespace
{
// The codes have gaps, such as 7 and 10, so a code is not an index into the table. Code 2 needs
// both the agreement and a page, code 5 only the agreement.
constexpr PinCommand CommandTable[] = {
    {1, "AddPortfolio", false, true},
    {2, "AddOrderList", true, true},
    {3, "AddTradeList", false, true},
    {4, "AddConditionalOrderList", false, true},
    {5, "AdvancedOrderBuy", true, false},
    {6, "AdvancedOrderSell", true, false},
    {8, "AddTradeHistory", false, true},
    {9, "AddCombinedPortfolio", false, true},
    // The e-Repo pages: no menu item, tool or shortcut sends these codes.
    {12, "AddERepoAccountInProcess", false, true},
    {13, "AddERepo", false, true},
    {14, "ETFOrderList", false, false},
    {15, "ETFBuyOrder", false, false},
    {16, "ETFSellOrder", false, false},
    {18, "AddCashWithdrawList", false, true},
    {19, "CashWithdraw", false, false},
    {20, "AddRightsRequestList", false, true},
    {21, "AddProfitAndLoss", false, true},
    {22, "AddEIPO", false, true},
    // The PIN check and the change of the current account are all it does.
    {23, "VerifyPin", false, false},
    {27, "AddGTCOrderList", false, true},
    {28, "AddTrailingOrderList", false, true},
    {29, "AddObligasi", false, true},
    {30, "AddReksadana", false, true},
    {31, "ConditionalOrderBuy", false, false},
    {32, "ConditionalOrderSell", false, false},
    {33, "GTCOrderBuy", false, false},
    {34, "GTCOrderSell", false, false},
    {35, "TrailingBuyOrder", false, false},
    {36, "TrailingSellOrder", false, false},
};
} // namespace

std::span<const PinCommand> PinCommands()
{
    return CommandTable;
}

// Code 9 gives "AddCombinedPortfolio"; code 7 has no row and gives nullptr, which callers must
// test for.
const PinCommand* FindPinCommand(int code)
{
    const auto found = std::find_if(std::begin(CommandTable), std::end(CommandTable),
                                    [code](const PinCommand& command) { return command.code == code; });
    return found == std::end(CommandTable) ? nullptr : found;
}
