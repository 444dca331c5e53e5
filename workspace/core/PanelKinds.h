#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "workspace/core/WsPlacement.h"

/// Every kind of window a workspace page opens, one per creator.
enum class PanelKind
{
    RunningTrade,
    CompleteBook,
    OrderBook,
    TradeBook,
    StockQuote,
    PersonalQuote,
    BrokerQuotes,
    IndexQuotes,
    TransactionDetails,
    BrokerActivities,
    StockSummary,
    BrokerDetails,
    Advertisement,
    QuickChart,
    QuickChartTV,
    PriceHistory,
    AccDist,
    OrderQueue,
    OrderTracking,
    Portfolio,
    News,
    CorpAction,
    CompanyProfile,
    TradeHistory,
    Research,
    CombinedPortfolio,
    RegionalIndex,
    Currencies,
    ConditionalOrderList,
    OrderList,
    TradeList,
    FinancialReport,
    FinanceCompare,
    ERepo,
    ERepoAccountInProcess,
    CashWithdrawList,
    RightsRequestList,
    ProfitAndLoss,
    EIPO,
    GTCOrderList,
    TrailingOrderList,
    Obligasi,
    Reksadana,
    MyDevices,
    InvalidMenu,
    Count
};

/// How a creator describes its window to the placement.
enum class PanelDescription
{
    A, ///< 50 x 50, minimum 10 x 10, top side
    R, ///< 50 x 50, minimum 10 x 10, the side rotation
    B, ///< 50 x 50, minimum 50 x 50, top side
    F  ///< as B; floating at 800 x 400 while "FloatOrderRelatedMenu" is on
};

/// What a creator does to its panel between building and placing it.
enum class PanelSteps
{
    S,     ///< hide, theme, parameter, show
    SPlus, ///< as S with size hints (minimum 0 x 0) before the show; configuration update after
    M,     ///< hide, size hints, show; no theme, no parameter; configuration update after
    T,     ///< hide, theme, show; the parameter is not used
    P      ///< hide, show; no theme, the parameter is not used
};

/// The feed a kind holds for as long as its panel lives, taken before the
/// panel is built (counted: the first holder starts the feed).
enum class PanelFeed
{
    None,
    RunningTrade,
    AllQuotes,
    BrokerQuotes,
    Indices,
    News,
    WorldIndices,
    Currencies
};

/// One row of the creators' table.
struct PanelKindInfo
{
    PanelKind kind;
    std::string_view creator;    ///< the page's operation, "AddRunningTrade"
    std::string_view caption;    ///< the window's caption, opened or restored
    std::string_view panelClass; ///< the panel's class
    int windowType;              ///< what the panel records; -1 none
    PanelDescription description;
    PanelSteps steps;
    PanelFeed feed;
};

/// The creators' table, in `PanelKind` order.
std::span<const PanelKindInfo> GetPanelKinds();
const PanelKindInfo& GetPanelKind(PanelKind kind);
/// The kind that rebuilds a saved window of `windowType` (36 gives the
/// cash-withdrawal list); none for a type no panel is rebuilt from.
std::optional<PanelKind> RestoreKindOf(int windowType);
/// The description a creator of `info` hands the placement, the setting
/// "FloatOrderRelatedMenu" as it stands now; caption and child left empty.
WsChildDescription DescribeNewChild(const PanelKindInfo& info, bool floatOrderRelated);
