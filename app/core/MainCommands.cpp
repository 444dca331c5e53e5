/*
 * Maps the handler names of the main window's tools and menu items to what each of them does. The
 * table is constant data: it calls no handler and opens no window, so whoever reads an entry must
 * act on its effect, which decides how the other fields are read. For a Pin entry the account code
 * and the account minimum matter and the target is empty; for the other effects the target carries
 * the meaning and both numbers are 0. Callers walk the whole table or look up one entry by handler
 * name, and both ways lead to the same static entries.
 */
#include "app/core/MainCommands.h"

#include <algorithm>

namespace
{
using enum CommandEffect;

// Handler names are the lookup key and differ from row to row, so a new row needs a name of its
// own. Tool ids do repeat: 1006 stands on the Buy tool and on its right-click menu, 1012 likewise
// for Sell. Rows may share an account code yet differ in the minimum: code 1 has none from the
// Portfolio menu item but needs one account from the Portfolio tool. A new Pin code also needs a
// row in CommandTable of PinCommands.cpp, since an unlisted code runs nothing. In the labels a
// single & marks the access key and && shows one ampersand.
constexpr MainCommand Commands[] = {
    {"About", 1000, "OnAboutTool", Dialog, "KXAboutDialog", 0, 0},
    {"Market", 1001, "OnMarketTool", PopupMenu, "m_MarketMenu", 0, 0},
    {"&RunningTrade", 0, "OnRunningTrade", AddPanel, "AddRunningTrade", 0, 0},
    {"&Stock Quotes", 0, "OnStockQuotes", AddPanel, "AddStockQuote", 0, 0},
    {"&Personal Quotes", 0, "OnPersonalQuotes", AddPanel, "AddPersonalQuote", 0, 0},
    {"&Index Quotes", 0, "OnIndexQuotes", AddPanel, "AddIndexQuotes", 0, 0},
    {"&Broker Ranking", 0, "OnBrokerRanking", AddPanel, "AddBrokerQuotes", 0, 0},
    {"Broker &Activities", 0, "OnBrokerActivities", AddPanel, "AddBrokerActivities", 0, 0},
    {"Broker &Details", 0, "OnBrokerDetails", AddPanel, "AddBrokerDetails", 0, 0},
    {"Refresh &List", 0, "OnRefreshList", Own, "reload the reference lists", 0, 0},
    {"Re&query Data", 0, "OnRequeryData", Own, "ResubscribeAll", 0, 0},
    {"Stocks", 1002, "OnStocksTool", PopupMenu, "m_StocksMenu", 0, 0},
    {"&Complete Book", 0, "OnCompleteBook", AddPanel, "AddCompleteBook", 0, 0},
    {"&Order Book", 0, "OnOrderBook", AddPanel, "AddOrderBook", 0, 0},
    {"&Trade Book", 0, "OnTradeBook", AddPanel, "AddTradeBook", 0, 0},
    {"S&ummary", 0, "OnStockSummary", AddPanel, "AddStockSummary", 0, 0},
    {"&Details", 0, "OnStockDetails", AddPanel, "AddTransactionDetails", 0, 0},
    {"&Advertisement (NG)", 0, "OnAdvertisement", AddPanel, "AddAdvertisement", 0, 0},
    {"C&harts", 0, "OnCharts", SingleChart, "ChartFrame", 0, 0},
    {"Charts (TradingView)", 0, "OnChartsTradingView", SingleChart, "ChartFrame3", 0, 0},
    {"New &Technical Charts (Beta)", 0, "OnNewTechnicalCharts", SingleChart, "ChartFrame2", 0, 0},
    {"Qui&ck Chart", 0, "OnQuickChart", CountThenAddPanel, "AddQuickChart", 0, 0},
    {"Quick Chart (TradingView)", 0, "OnQuickChartTradingView", CountThenAddPanel, "AddQuickChartTV", 0, 0},
    {"Broker Acc/Distribution", 0, "OnBrokerAccDist", AddPanel, "AddAccDist", 0, 0},
    {"&Price History", 0, "OnPriceHistory", AddPanel, "AddPriceHistory", 0, 0},
    {"Order &Queue", 0, "OnOrderQueue", AddPanel, "AddOrderQueue", 0, 0},
    {"Order &Tracking", 0, "OnOrderTracking", AddPanel, "AddOrderTracking", 0, 0},
    {"Information", 1003, "OnInformationTool", PopupMenu, "m_InformationMenu", 0, 0},
    {"Research", 0, "OnResearch", AddPanel, "AddResearch", 0, 0},
    {"&News", 0, "OnNews", AddPanel, "AddNews", 0, 0},
    {"Company &Profile", 0, "OnCompanyProfile", AddPanel, "AddCompanyProfile", 0, 0},
    {"&Financial Report", 0, "OnFinancialReport", AddPanel, "AddFinancialReport", 0, 0},
    {"&Compare Fin Report", 0, "OnCompareFinReport", AddPanel, "AddFinanceCompare", 0, 0},
    {"Corp. &Action", 0, "OnCorpAction", AddPanel, "AddCorpAction", 0, 0},
    {"&Regional Index", 0, "OnRegionalIndex", AddPanel, "AddRegionalIndex", 0, 0},
    {"&Currencies", 0, "OnCurrencies", AddPanel, "AddCurrencies", 0, 0},
    {"Account", 1004, "OnAccountTool", PopupMenu, "m_AccountMenu", 0, 0},
    {"&Portfolio", 0, "OnPortfolio", Pin, "", 1, 0},
    {"Co&mbined Portfolio", 0, "OnCombinedPortfolio", Pin, "", 9, 2},
    {"&Order List", 0, "OnOrderList", Pin, "", 2, 0},
    {"&Trade List", 0, "OnTradeList", Pin, "", 3, 0},
    {"Conditional Order", 0, "OnConditionalOrder", Pin, "", 4, 0},
    {"GTC Order", 0, "OnGTCOrder", Pin, "", 27, 0},
    {"Trailing Order", 0, "OnTrailingOrder", Pin, "", 28, 0},
    {"ETF Order List", 0, "OnETFOrderList", Pin, "", 14, 0},
    {"ETF Order Buy", 0, "OnETFOrderBuy", Pin, "", 15, 0},
    {"ETF Order Sell", 0, "OnETFOrderSell", Pin, "", 16, 0},
    {"E-IPO List", 0, "OnEIPOList", Pin, "", 22, 0},
    {"Rights Issue Redemption", 0, "OnRightsIssue", Pin, "", 20, 0},
    {"Obligasi", 0, "OnObligasi", Pin, "", 29, 0},
    {"Profit && Loss", 0, "OnProfitAndLoss", Pin, "", 21, 0},
    {"Trade History", 0, "OnTradeHistory", Pin, "", 8, 0},
    {"Tax Report", 0, "OnTaxReport", Dialog, "TaxReportRequestDlg", 0, 0},
    {"Cash &Withdraw", 0, "OnCashWithdraw", Pin, "", 18, 0},
    {"Change Password", 0, "OnChangePassword", Dialog, "PasswordDialog", 0, 0},
    {"Change PIN", 0, "OnChangePIN", Dialog, "PINDialog", 0, 0},
    {"Logout PIN", 0, "OnLogoutPin", Own, "trading PIN logout", 0, 0},
    {"Pengkinian Data", 0, "OnPengkinianData", Own, "customer data-update page", 0, 0},
    {"My Devices", 0, "OnMyDevices", AddPanel, "AddMyDevices", 0, 0},
    {"Display", 1005, "OnDisplayTool", PopupMenu, "m_DisplayMenu", 0, 0},
    {"&New Workspace", 0, "OnNewWorkspace", Own, "new workspace page", 0, 0},
    {"&Open", 0, "OnOpenWorkspace", Own, "open a workspace file", 0, 0},
    {"&Save", 0, "OnSaveWorkspace", Own, "save the workspace page", 0, 0},
    {"Save &As", 0, "OnSaveWorkspaceAs", Own, "save the workspace page as", 0, 0},
    {"&Default Workspace Settings", 0, "OnDefaultWorkspaceSettings", Dialog, "DefWorkspaceDlg", 0, 0},
    {"Short&Cut Keys", 0, "OnShortcutKeys", Dialog, "shortcut configuration", 0, 0},
    {"Load Shortcut Profiles", 0, "OnLoadShortcutProfiles", Own, "load the shortcut file", 0, 0},
    {"Save Shortcut Profiles", 0, "OnSaveShortcutProfiles", Own, "save the shortcut file", 0, 0},
    {"&Float Order Related Menu", 0, "OnFloatOrderRelatedMenu", Own, "FloatOrderRelatedMenu", 0, 0},
    {"A&bout", 0, "OnAbout", Dialog, "KXAboutDialog", 0, 0},
    {"&Exit", 0, "OnExit", Own, "close the frame", 0, 0},
    {"Reksadana", 0, "OnReksadana", Pin, "", 30, 0},
    {"Buy", 1006, "OnBuyTool", Pin, "", 5, 1},
    {"Buy Limit/Market", 1007, "OnBuyLimitMarket", Pin, "", 5, 1},
    {"Buy (right click)", 1006, "OnBuyToolMenu", PopupMenu, "m_BuyMenu", 0, 0},
    {"Buy Conditional Order", 1008, "OnBuyConditionalOrder", Pin, "", 31, 1},
    {"Buy GTC", 1009, "OnBuyGTC", Pin, "", 33, 1},
    {"Buy Trailing Order", 1010, "OnBuyTrailingOrder", Pin, "", 35, 1},
    {"Portfolio", 1011, "OnPortfolioTool", Pin, "", 1, 1},
    {"Sell", 1012, "OnSellTool", Pin, "", 6, 1},
    {"Sell Limit/Market", 1013, "OnSellLimitMarket", Pin, "", 6, 1},
    {"Sell (right click)", 1012, "OnSellToolMenu", PopupMenu, "m_SellMenu", 0, 0},
    {"Sell Conditional Order", 1014, "OnSellConditionalOrder", Pin, "", 32, 1},
    {"Sell GTC", 1015, "OnSellGTC", Pin, "", 34, 1},
    {"Sell Trailing Order", 1016, "OnSellTrailingOrder", Pin, "", 36, 1},
    {"Skin", 1017, "OnSkinTool", PopupMenu, "m_SkinMenu", 0, 0},
    {"Default", 1018, "OnSkinDefault", Own, "skin Default", 0, 0},
    {"Dark", 1019, "OnSkinDark", Own, "skin Dark", 0, 0},
    {"New TIKO Pro", 1020, "OnSkinMaterial", Own, "skin Material", 0, 0},
    {"Toggle Full Screen", 1021, "OnToggleFullScreen", Own, "full screen", 0, 0},
    {"Font", 0, "OnFontTool", Dialog, "font", 0, 0},
    {"Shortcut", 0, "OnShortcutTool", Dialog, "shortcut configuration", 0, 0},
};
} // namespace

// The span carries the array's length and keeps the table order, so rows can be added without
// touching the callers.
std::span<const MainCommand> MainCommands()
{
    // The array has static storage, so the span stays valid for the whole run.
    return Commands;
}

// Matches the whole name including its case, so "OnAbout" and "OnAboutTool" are told apart, and a
// label such as "Market" finds nothing. For "OnCombinedPortfolio" the entry gives Pin with code 9
// and a minimum of 2 accounts; FindPinCommand(9) then gives "AddCombinedPortfolio", which needs a
// workspace page.
const MainCommand* FindMainCommand(std::string_view handler)
{
    // Searches from the top and stops at the first match, so if two rows ever shared a handler
    // name, the later one could not be found. The view is only read during the call, so the
    // caller's text need not outlive it. An empty name matches no row.
    const auto found =
        std::find_if(std::begin(Commands), std::end(Commands),
                     [handler](const MainCommand& command) { return command.handler == handler; });
    // The end has to be tested before the iterator is dereferenced. The pointer refers to the
    // table's own row: callers may keep it but must not delete it.
    return found == std::end(Commands) ? nullptr : &*found;
}
