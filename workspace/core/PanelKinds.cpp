/*
 * Keeps one constant table that ties each panel kind to its creator, caption, saved window number,
 * placement, steps and feed, and answers lookups from it. A kind leads to its row by direct
 * indexing, which relies on a compile-time check of the row order; a saved window number leads
 * back to a kind by a scan, with the exceptions settled first. The row found then decides how a
 * new window is described to the placement. Nothing here changes at run time, so the functions
 * share no mutable state.
 */
#include "workspace/core/PanelKinds.h"

#include <array>

#include "workspace/core/WindowTypes.h"

namespace
{
using D = PanelDescription;
using S = PanelSteps;
using F = PanelFeed;
using K = PanelKind;

// Rows must stand in enum order, since lookups use the kind as index. A positive window number may
// appear in one row only, because the restore scan stops at the first match. Several rows carry
// -1, for windows that record no number and so cannot be restored.
constexpr std::array<PanelKindInfo, static_cast<size_t>(K::Count)> Kinds{{
    {K::RunningTrade, "AddRunningTrade", "Running Trade", "RunningTrade", 1, D::A, S::SPlus, F::RunningTrade},
    {K::CompleteBook, "AddCompleteBook", "Complete Book", "CompleteBook", 2, D::R, S::S, F::None},
    {K::OrderBook, "AddOrderBook", "Order Book", "OrderBook2", 3, D::A, S::S, F::None},
    {K::TradeBook, "AddTradeBook", "Trade Book", "TradeBook2", 4, D::A, S::S, F::None},
    {K::StockQuote, "AddStockQuote", "Stock Quote", "StockQuote", 5, D::A, S::S, F::AllQuotes},
    // The watch lists are loaded by the panel itself.
    {K::PersonalQuote, "AddPersonalQuote", "Personal Quote", "PersonalQuotes", 27, D::A, S::S, F::None},
    {K::BrokerQuotes, "AddBrokerQuotes", "Broker Quotes", "BrokerQuote", 7, D::A, S::S, F::BrokerQuotes},
    {K::IndexQuotes, "AddIndexQuotes", "Index Quotes", "IndexQuote", 8, D::B, S::S, F::Indices},
    {K::TransactionDetails, "AddTransactionDetails", "Transaction Details", "TransactionDetails", 6, D::B,
     S::S, F::None},
    {K::BrokerActivities, "AddBrokerActivities", "Broker Activities", "BrokerActivities", 9, D::B, S::S,
     F::None},
    {K::StockSummary, "AddStockSummary", "Stock Summary", "StockSummaryFull", 10, D::B, S::S, F::None},
    {K::BrokerDetails, "AddBrokerDetails", "Broker Details", "BrokerDetails", 11, D::B, S::S, F::None},
    {K::Advertisement, "AddAdvertisement", "Advertisement", "Advertisement2", 12, D::B, S::S, F::None},
    {K::QuickChart, "AddQuickChart", "QChart", "QuickChart", 32, D::B, S::S, F::None},
    {K::QuickChartTV, "AddQuickChartTV", "QChartTV", "QuickChartTV", 39, D::B, S::S, F::None},
    {K::PriceHistory, "AddPriceHistory", "Price History", "PriceHistory2", 13, D::B, S::S, F::None},
    {K::AccDist, "AddAccDist", "AccDist", "AccDist", 33, D::B, S::S, F::None},
    {K::OrderQueue, "AddOrderQueue", "Order Queue", "OrderQueue", 14, D::B, S::S, F::None},
    {K::OrderTracking, "AddOrderTracking", "Order Tracking", "OrderTracking2", 15, D::B, S::S, F::None},
    {K::Portfolio, "AddPortfolio", "PortFolio", "PortFolio", 20, D::F, S::S, F::None},
    {K::News, "AddNews", "News", "NewsPanel", 22, D::B, S::S, F::News},
    {K::CorpAction, "AddCorpAction", "Corp Action", "MainCA", 23, D::B, S::S, F::None},
    {K::CompanyProfile, "AddCompanyProfile", "Company Profile", "CompanyProfile", 25, D::B, S::S, F::None},
    {K::TradeHistory, "AddTradeHistory", "Trade History", "TradeHistory", 28, D::B, S::S, F::None},
    {K::Research, "AddResearch", "Research", "MainResearch", 29, D::B, S::S, F::None},
    {K::CombinedPortfolio, "AddCombinedPortfolio", "Combined Portf", "CombinedPortfolio", 30, D::B, S::S,
     F::None},
    // Both panels drop a hold of their feed when they go: they must be given one.
    {K::RegionalIndex, "AddRegionalIndex", "Regional Index", "RegIndexQuote", 16, D::B, S::S,
     F::WorldIndices},
    {K::Currencies, "AddCurrencies", "Currencies", "Currencies", 17, D::B, S::S, F::Currencies},
    {K::ConditionalOrderList, "AddConditionalOrderList", "Conditional Order", "ConditionalOrderList", 21,
     D::F, S::S, F::None},
    {K::OrderList, "AddOrderList", "Order List", "OrderList", 18, D::F, S::S, F::None},
    {K::TradeList, "AddTradeList", "Trade List", "TradeList", 19, D::F, S::S, F::None},
    {K::FinancialReport, "AddFinancialReport", "Fin Report", "FinancialReport", 31, D::B, S::S, F::None},
    {K::FinanceCompare, "AddFinanceCompare", "Fin Compare", "CompareFinance", -1, D::B, S::S, F::None},
    {K::ERepo, "AddERepo", "E-Repo", "ERepoPanel", -1, D::B, S::T, F::None},
    {K::ERepoAccountInProcess, "AddERepoAccountInProcess", "E-Repo Account In Process",
     "ERepoAccountInProcess", -1, D::B, S::P, F::None},
    {K::CashWithdrawList, "AddCashWithdrawList", "Cash Withdraw List", "WDList", 35, D::F, S::S, F::None},
    {K::RightsRequestList, "AddRightsRequestList", "Rights Request List", "RightsRequestList", -1, D::F, S::S,
     F::None},
    {K::ProfitAndLoss, "AddProfitAndLoss", "Profit And Loss", "PnL", 37, D::F, S::S, F::None},
    {K::EIPO, "AddEIPO", "E-IPO", "EIPO", 40, D::F, S::S, F::None},
    {K::GTCOrderList, "AddGTCOrderList", "GTC Order List", "GTCOrderList", 43, D::F, S::S, F::None},
    {K::TrailingOrderList, "AddTrailingOrderList", "Trailing Order List", "TrailingOrderList", 44, D::F, S::S,
     F::None},
    {K::Obligasi, "AddObligasi", "Obligasi", "TIKOObligasi", 41, D::F, S::S, F::None},
    {K::Reksadana, "AddReksadana", "Reksadana", "ReTIKO", 42, D::F, S::S, F::None},
    {K::MyDevices, "AddMyDevices", "My Devices", "TrustedDeviceList", -1, D::B, S::S, F::None},
    {K::InvalidMenu, "AddInvalidMenu", "Invalid Menu", "BaseMenuPanel", -1, D::A, S::M, F::None},
}};

// Compares each row's kind with its index at compile time. If the rows of OrderBook and TradeBook
// changed places, index 2 would hold kind 3 and the result would be false. A kind added to the
// enum without a row fails as well: the last element is then value-initialised to kind 0, which is
// not its index.
constexpr bool InKindOrder()
{
    for (size_t i = 0; i < Kinds.size(); ++i)
    {
        if (static_cast<size_t>(Kinds[i].kind) != i)
            return false;
    }
    return true;
}
static_assert(InKindOrder(), "the creators' table is indexed by PanelKind");
} // namespace

std::span<const PanelKindInfo> GetPanelKinds()
{
    return Kinds;
}

// `kind` must be a real kind, below `Count`: the index is not checked.
const PanelKindInfo& GetPanelKind(PanelKind kind)
{
    return Kinds[static_cast<size_t>(kind)];
}

// The two special numbers are settled before the scan: 42 has a row in the table and would
// otherwise be found, while 36 has none and would otherwise be lost.
std::optional<PanelKind> RestoreKindOf(int windowType)
{
    // Reksadana is saved but never rebuilt; 36 is an older cash-withdrawal list.
    if (windowType == WindowType::Reksadana)
        return std::nullopt;
    if (windowType == WindowType::CashWithdrawListOld)
        return PanelKind::CashWithdrawList;
    // Stops -1 from reaching the scan, where it would match FinanceCompare, the first row without
    // a number.
    if (windowType <= 0)
        return std::nullopt;
    for (const PanelKindInfo& info : Kinds)
    {
        if (info.windowType == windowType)
            return info.kind;
    }
    return std::nullopt;
}

// Starts from the default description and overrides only what the row's description letter calls
// for. With `floatOrderRelated` on, OrderList (F) gets side 5, minimum 50 x 50 and desired size
// 800 x 400; with it off, it gets side 1 and keeps the default desired size, just as News (B)
// does.
WsChildDescription DescribeNewChild(const PanelKindInfo& info, bool floatOrderRelated)
{
    WsChildDescription description;
    switch (info.description)
    {
    case PanelDescription::A:
        description.side = WsOrientation::Top;
        break;
    case PanelDescription::R:
        // Not a `WsOrientation` value: it leaves the side to the rotation.
        description.side = -1;
        break;
    case PanelDescription::B:
        description.minimum = {50, 50};
        description.side = WsOrientation::Top;
        break;
    case PanelDescription::F:
        description.minimum = {50, 50};
        description.side = floatOrderRelated ? WsOrientation::Floating : WsOrientation::Top;
        if (floatOrderRelated)
            description.desired = {800, 400};
        break;
    }
    return description;
}
