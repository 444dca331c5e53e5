#pragma once

#include <string>
#include <vector>

class DataTable;

/// One bank account a fund order can use, as its dialog's account choice
/// lists it.
struct FundAccountEntry
{
    /// What the choice shows: bank name, " - ", account number, a blank, and
    /// the customer id (subscriptions) or the holder's name (redemptions).
    std::string label;
    /// The account number the order names, taken from the row itself, never
    /// cut back out of the label (a bank name may hold "-" or blanks).
    std::string accountNo;
};

/// The account choices of the fund order dialogs, from the fund panel's
/// bank tables, in row order. A row whose account number is empty (or that
/// lacks the column) gives no entry; a field a row lacks reads as empty.
/// Each reads its table under the table's lock. Any thread.
namespace FundAccountEntries
{
/// Where a subscription is paid from: the source-of-funds table's
/// "BankName", "AccountNo" and "custId" ("BANK A - 1234567 C01").
std::vector<FundAccountEntry> SourceAccounts(const DataTable& bankSaldo);
/// Where a redemption is paid to: the redemption table's "bankName",
/// "accountNo" and "accountName" ("BANK A - 1234567 HOLDER").
std::vector<FundAccountEntry> RedemptionAccounts(const DataTable& redeemAccounts);
} // namespace FundAccountEntries
