#pragma once

#include <string>

/// The numbers by which a layout file records a window's kind. A panel
/// carries its own (`CustomPanel::WindowType`); 0 and 100 mark a layout
/// file's top-container and floating-window records and belong to no panel.
namespace WindowType
{
constexpr int None = -1;
constexpr int TopContainer = 0;
constexpr int RunningTrade = 1;
constexpr int CompleteBook = 2;
constexpr int OrderBook = 3;
constexpr int TradeBook = 4;
constexpr int StockQuote = 5;
constexpr int TransactionDetails = 6;
constexpr int BrokerQuotes = 7;
constexpr int IndexQuotes = 8;
constexpr int BrokerActivities = 9;
constexpr int StockSummary = 10;
constexpr int BrokerDetails = 11;
constexpr int Advertisement = 12;
constexpr int PriceHistory = 13;
constexpr int OrderQueue = 14;
constexpr int OrderTracking = 15;
constexpr int RegionalIndex = 16;
constexpr int Currencies = 17;
constexpr int OrderList = 18;
constexpr int TradeList = 19;
constexpr int Portfolio = 20;
constexpr int ConditionalOrderList = 21;
constexpr int News = 22;
constexpr int CorpAction = 23;
constexpr int CompanyProfile = 25;
constexpr int PersonalQuotes = 27;
constexpr int TradeHistory = 28;
constexpr int Research = 29;
constexpr int CombinedPortfolio = 30;
constexpr int FinancialReport = 31;
constexpr int QuickChart = 32;
constexpr int AccDist = 33;
constexpr int CashWithdrawList = 35;
/// Written by no panel; read back as a cash-withdrawal list.
constexpr int CashWithdrawListOld = 36;
constexpr int ProfitAndLoss = 37;
constexpr int QuickChartTV = 39;
constexpr int EIPO = 40;
constexpr int Obligasi = 41;
/// Saved, never read back.
constexpr int Reksadana = 42;
constexpr int GTCOrderList = 43;
constexpr int TrailingOrderList = 44;
constexpr int Floating = 100;
} // namespace WindowType

/// A window of `type` shows one account's rows, fetched for the account its
/// picker names: the lists of orders, trades and withdrawals, the portfolios,
/// the profit and loss, the trade history and the product windows.
bool IsAccountWindow(int type);

/// The caption a window restored from a layout file gets for its type: the
/// one its creator opens it with (the creators' table, PanelKinds.h), so a
/// window is named alike opened and restored; "Base Menu" for a number no
/// window is rebuilt from.
std::string WindowTypeName(int type);
