#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "sim/SimBroker.h"
#include "sim/SimRequest.h"
#include "sim/SimRoutes.h"

/// Each group registers its requests; a new request is one handler in its
/// group's file (plus, where it serves data, a fixture file in data/).

/// "login3", "isLogin", "idxTime", "logout", "logoutPin".
void AddSessionRequests(SimRoutes& routes, SimBroker& broker);
/// "registerTrustedDevice", "sendTwoFASMS", "sendTwoFAWA", "validateTwoFASMS", "validateTwoFAWA".
void AddTwoFactorRequests(SimRoutes& routes, SimBroker& broker);
/// "listTrustedDevice", "removeTrustedDevice": the user's trusted devices;
/// a removal only after a PIN was verified in the session.
void AddTrustedDeviceRequests(SimRoutes& routes, SimBroker& broker);
/// "storePin", "changePin", "isPinValid", "viewPortfolio", "viewOrder", "viewTradeDone", "marginPortf".
void AddAccountRequests(SimRoutes& routes, SimBroker& broker);
/// An account's reports from its books: "viewPortfolioAI1",
/// "viewPortfolioBalance", "viewCashFlow", "viewTransactionLimit2",
/// "viewHistoryTrade", "isConsolidate" (its account as "id"), and the
/// profit and loss "pnl", "pnlPerStock", "pnlJournal", "pnlJournalPerStock"
/// (JSON bodies whose "CustomerNo" must be the account).
void AddAccountReportRequests(SimRoutes& routes, SimBroker& broker);
/// "/tk2/dp/fundHistory": a year's deposits, withdrawals or dividends of one
/// of the session user's customers (JSON body and reply).
void AddFundHistoryRequests(SimRoutes& routes, SimBroker& broker);
/// "/api/v1/TaxReport": a yearly report of one of the session user's
/// customers, asked in a JSON body, answered {"msg": ...} (a refusal for
/// another customer); a body of other members or types 400.
void AddTaxReportRequests(SimRoutes& routes, SimBroker& broker);
/// The cash the account may withdraw now: today's cash less its open withdrawal requests, at least 0.
std::int64_t SimWithdrawableCash(const SimBroker::State& state, const SimAccount& account);
/// The pay day of a withdrawal asked for today: the next working day, as the digits "%Y%m%d".
int SimWithdrawalPayDay();
/// Cash withdrawals: "viewBankAccount", "wdInfo", "wdSubmitNew", "wdCancel",
/// "wdList"; a submit or cancel only for the account named in "custId", a
/// submit only after a PIN was verified in the session.
void AddWithdrawalRequests(SimRoutes& routes, SimBroker& broker);
/// "orderAdvanced", "orderWithdraw", "orderAmend".
void AddOrderRequests(SimRoutes& routes, SimBroker& broker);
/// "viewOrderConditional", "orderConditional", "setActiveConditional", "deleteConditional".
void AddConditionalOrderRequests(SimRoutes& routes, SimBroker& broker);
/// The orders held for later days: "gtcOrderList", "newGTCOrder",
/// "cancelGTCOrder", "trailingOrderList", "newTrailingOrder", "cancelTrailingOrder".
void AddHeldOrderRequests(SimRoutes& routes, SimBroker& broker);
/// ETF creation and redemption: "etfNewOrder", "etfCancelOrder" (form bodies).
void AddEtfOrderRequests(SimRoutes& routes, SimBroker& broker);
/// The exercise of rights, warrants and PUPS: "rightsList", "rightsAvailable",
/// "rightsNew", "rightsCancel"; refusals as the reply's "msg".
void AddRightsRequests(SimRoutes& routes, SimBroker& broker);
/// The start-up reference lists: "stockInit", "stockInitOneDay", "brokerInit",
/// "etfInitList", "serverList".
void AddReferenceRequests(SimRoutes& routes, SimBroker& broker);
/// "forgotPassAvailableMethods", "forgotPassSendOTP", "forgotPassValidateOTP",
/// "forgotPassSetNewPassword", "changePwd2".
void AddPasswordRequests(SimRoutes& routes, SimBroker& broker);
/// The customer data-update check: "/tk2/pengkinian/requires-pengkinian"
/// and "/tk2/pengkinian/report-no-data-changes", JSON bodies.
void AddDataUpdateRequests(SimRoutes& routes, SimBroker& broker);
/// "personalStockQuoteList", "...Load", "...Save", "...Delete": the user's
/// watch lists as the server keeps them.
void AddWatchListRequests(SimRoutes& routes, SimBroker& broker);
/// "priceHistory" (daily bars of a stock, no session) and "stockSummary" (its
/// brokers over a range of days, JSON, with a session), "brokerSummary" (one
/// broker's stocks over at most 179 days after the start, refused with
/// "notes" otherwise or for an unknown broker).
void AddHistoryRequests(SimRoutes& routes, SimBroker& broker);
/// The closes of the stock's last `days` weekdays on the regular board,
/// oldest first, as "priceHistory" gives them.
std::vector<int> SimRecentCloses(const SimBroker::State& state, const SimStock& stock, int days);
/// The chart host's pages: "charts/chart.html" at five paths, each under
/// its own title, and its script: the technical charts and the TradingView
/// pages for a live session's "sesId" or "sessionId" ("Session expired" for
/// another, 401), the quick chart for a "rndId" of the id's characters (else
/// 400); each page holds the stocks' recent closes.
void AddChartRequests(SimRoutes& routes, SimBroker& broker);
/// "newsContent" (the article of a headline the stream published, with a
/// session) and the chart host's "/api/v1/broker/ranking?date=YYYY-MM-DD"
/// (a past weekday's figures per broker and board after a line of other
/// text; today, later days and weekends empty; another date 400).
void AddNewsRequests(SimRoutes& routes, SimBroker& broker);
/// The chart host's "/bdrD?stock=…&start=…&end=…[&fd=F|D][&board=…]": a
/// short prefix, then one "#"-separated record per broker of the stock, its
/// figures as texts; an unknown stock or a start after the end no records;
/// a date other than "YYYY-MM-DD" 400.
void AddAccDistRequests(SimRoutes& routes, SimBroker& broker);
/// The banner list "/banners/tikopro3desktop.json" and its pictures under "/banners/".
void AddBannerRequests(SimRoutes& routes, SimBroker& broker);
/// Pictures of the broker's state by file name, such as State::bannerPictures.
using SimPictures = std::map<std::string, std::string> SimBroker::State::*;
/// Serves each picture at `folder` + its file name, typed by the name's
/// ending (PNG, GIF, JPEG, BMP).
void AddPictureRoutes(SimRoutes& routes, SimBroker& broker, const std::string& folder, SimPictures pictures);
/// The chart host's research lists "/api/v1/news/dailyTechnical",
/// ".../sargaNews", ".../tradingIdea" and ".../inDepth" (no session; dates
/// made recent), and the article files they link.
void AddResearchRequests(SimRoutes& routes, SimBroker& broker);
/// The e-IPO service under "/tk2/tikoIPO": "tnc", "ipolist", "orderlist",
/// "orderinfo", "cuslimit", "addorder", "amendorder", "delorder",
/// "requesttc"; and its logos under "/eipo/".
void AddEIPORequests(SimRoutes& routes, SimBroker& broker);
/// The bond primary offering under "/tk2/ipo-obligasi-corp/" ("listProduct",
/// "listOrder", "submitOrder", "cancelOrder"), the customer data
/// "/tk2/dp/getCustInfo" and the balance "wdInfo3" on the status path (JSON
/// bodies; its account in the query); without a session 401.
void AddBondRequests(SimRoutes& routes, SimBroker& broker);
/// The mutual-fund service under "/tk2/retiko/": "listProduct" and
/// "riskProfile" (GET), "checkIFUA", "createIFUA", "portfolio",
/// "bankAccountSaldo", "redeemBankAccount", "orderList", "orderHistory",
/// "subscribeV2", "redeemV2" (JSON bodies naming the account as a number);
/// without a session 401, for another customer's account 403.
void AddFundRequests(SimRoutes& routes, SimBroker& broker);
/// The fund service's books of `user` (seeded from "funds.json" at the first call).
SimFundCustomer& SimFundCustomerOf(SimBroker::State& state, const std::string& user);
/// The report host's statements (no session): "/api/v1/financereport/newFR/<period>/<code>"
/// ("every" period, "auto" the last four, "3m", "6m", "9m", "12m" that
/// month's) and ".../financeReportByPeriod?period=YYYYMM&stockcode=CODE";
/// an unknown stock or period gets "[]".
void AddFinanceReportRequests(SimRoutes& routes, SimBroker& broker);
/// The market-data host's "/api/v1/corporate/profile?stock=" (no session) and
/// "/api/v1/corporate/stockholder-aggregate?code=" (a live session, else 401):
/// the stock's profile or holders as "data", an empty array for another code.
void AddCorporateRequests(SimRoutes& routes, SimBroker& broker);

/// The broker's answer to a request whose session id it does not know.
inline const SimReply kNoSession{401, "Invalid Session", "text/plain", {}};
/// The answer to a body it cannot read.
inline const SimReply kBadBody{400, "Bad Request", "text/plain", {}};
/// Its answer for an account the session's user does not hold.
inline const SimReply kNoAccount{200, "Account not found", "text/plain", {}};

/// A plain-text answer with status 200, the form of most list and status replies.
inline SimReply TextReply(std::string body)
{
    return SimReply{200, std::move(body), "text/plain", {}};
}

inline void AddAllRequests(SimRoutes& routes, SimBroker& broker)
{
    AddSessionRequests(routes, broker);
    AddTwoFactorRequests(routes, broker);
    AddTrustedDeviceRequests(routes, broker);
    AddAccountRequests(routes, broker);
    AddAccountReportRequests(routes, broker);
    AddFundHistoryRequests(routes, broker);
    AddTaxReportRequests(routes, broker);
    AddWithdrawalRequests(routes, broker);
    AddOrderRequests(routes, broker);
    AddConditionalOrderRequests(routes, broker);
    AddHeldOrderRequests(routes, broker);
    AddEtfOrderRequests(routes, broker);
    AddRightsRequests(routes, broker);
    AddReferenceRequests(routes, broker);
    AddPasswordRequests(routes, broker);
    AddBannerRequests(routes, broker);
    AddChartRequests(routes, broker);
    AddDataUpdateRequests(routes, broker);
    AddHistoryRequests(routes, broker);
    AddWatchListRequests(routes, broker);
    AddResearchRequests(routes, broker);
    AddNewsRequests(routes, broker);
    AddEIPORequests(routes, broker);
    AddBondRequests(routes, broker);
    AddFundRequests(routes, broker);
    AddFinanceReportRequests(routes, broker);
    AddAccDistRequests(routes, broker);
    AddCorporateRequests(routes, broker);
}
