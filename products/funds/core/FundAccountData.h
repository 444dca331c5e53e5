#pragma once

#include <string>

#include "products/core/ProductReply.h"

class DataTable;

/// The fund panel's five tables of the customer's fund account, and what
/// the fund service's replies make of them, without a window: the holdings
/// ("portfolio"), the orders of the day ("orderList") and past orders
/// ("orderHistory"), the bank accounts that pay subscriptions with the cash
/// balance ("bankAccountSaldo") and those that receive redemptions
/// ("redeemBankAccount").
///
/// Each reader takes the run's code and reply as the request left them: a
/// failed transfer or a status other than 200 is never read
/// (ProductReplies::Unread), so no failure shows as an empty account; a
/// reply that is not one JSON document is reported with RapidJSON's code
/// ("Process retiko Portfolio: %d" and its kin, under "Message"); JSON of
/// another shape fills nothing and shows nothing. Members count only when
/// of their kind (JsonMembers): a number is any JSON number, whole or not.
/// Elements that are no object are skipped, each element starts from the
/// defaults, rows keep the reply's order, the first element of a key wins
/// and an empty text key gives no row. The readers add to the table; the
/// panel empties it before each request. Rows are written in one hold of
/// the table's lock. Any thread.
namespace FundAccountData
{
/// Text colours of gains and statuses, 0x00BBGGRR.
inline constexpr int kGreen = 0x00FF00;
inline constexpr int kRed = 0x0000FF;
inline constexpr int kYellow = 0x00FFFF;

/// The order tables' column after their twelve: "trxTime" as a date
/// column holding the whole time (invalid when absent or unreadable), which
/// the grids show as "%d %b %Y" and sort by to the second.
inline constexpr const char* kOrderDateKey = "trxDate";

/// Key int "fundId": fundId, fundSInvestCode, fundName, fundType (its
/// name), imId, imName, avgPrice, marketPrice, marketPriceDate (date-time),
/// free, custody, profitLoss, runningNominal, runningUnit, unrealized, gain,
/// gainpct, Beli, Jual (flags), marketvalue, averagevalue, buy, bid, sell,
/// offer; all numbers doubles.
void DeclarePortfolioTable(DataTable& table);
/// The order list's and the history's: key text "trxId", userId (int),
/// trxTime ("%d %b %Y"), fundName, imName, trxType ("Subscription" or
/// "Redemption"), trxEstNav, trxUnit, grossAmount, currNAV (doubles),
/// status, fundType (its name), then kOrderDateKey.
void DeclareOrderTable(DataTable& table);
/// Key text "AccountNo": AccountNo, UnderName, BankName, DefaultAccount,
/// AccountStatus, AccountType (texts), cashT0 (double), custId (text).
void DeclareBankSaldoTable(DataTable& table);
/// Key text "accountNo": accountNo, accountName, bankName, defaultAccount
/// (flag), status.
void DeclareRedeemAccountTable(DataTable& table);

/// An array of holdings; only those whose "custody" is above 0 give a row.
/// "gain" is "unrealized", "gainpct" unrealized / runningNominal x 100 (0
/// unless runningNominal is above 0), "marketvalue" and "averagevalue"
/// runningUnit x marketPrice and x avgPrice, "Beli" and "Jual" true; gain
/// and gainpct coloured by GainColour of "unrealized". A missing "fundId"
/// or "imId" is -1.
ProductReply ReadPortfolio(int code, const std::string& reply, DataTable& holdings);
/// An object with a non-null "banks": the accounts of "banks" (an array)
/// whose AccountType is exactly "I" and AccountStatus exactly "A", each
/// with the top-level "cashT0" and "custId".
ProductReply ReadBankSaldo(int code, const std::string& reply, DataTable& banks);
/// An object whose "data" is an array: every account of it; only a JSON
/// true makes "defaultAccount" true.
ProductReply ReadRedeemAccounts(int code, const std::string& reply, DataTable& accounts);
/// An object whose "data" is an array of orders: "trxTime" read as local
/// "YYYY-MM-DDTHH:MM:SS" and written "%d %b %Y" in the C library's time
/// locale (empty when absent or unreadable); "trxType" 0 "Subscription",
/// another integer "Redemption", absent empty; "status" coloured by
/// StatusColour.
ProductReply ReadOrderList(int code, const std::string& reply, DataTable& orders);
/// As ReadOrderList, with the history's own parse message.
ProductReply ReadHistory(int code, const std::string& reply, DataTable& history);

/// Green above 0, red below, yellow for 0.
int GainColour(double unrealized);
/// Green when the text holds "Completed", else red when it holds
/// "Cancelled" or "Failed", else yellow; case-sensitive.
int StatusColour(const std::string& status);
} // namespace FundAccountData
