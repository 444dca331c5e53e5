/*
 * Turns each row of a bank table that has an account number into a dialog choice, through one
 * shared walk to which the two public functions pass their own column keys.
 */
#include "products/funds/core/FundAccountEntries.h"

#include <limits>

#include "tables/DataRow.h"
#include "tables/DataTable.h"

namespace
{
std::vector<FundAccountEntry> FundAccountEntriesOf(const DataTable& table, const char* bankKey,
                                                   const char* numberKey, const char* ownerKey)
{
    std::vector<FundAccountEntry> entries;
    // The largest int as upper bound covers all rows without asking for their count first.
    table.VisitRows(0, std::numeric_limits<int>::max(),
                    [&](int /*position*/, const DataRow& row)
                    {
                        // Declared inside the visit so that each row starts with empty texts and a
                        // column it lacks cannot show the previous row's value.
                        std::string bank;
                        std::string number;
                        std::string owner;
                        row.GetStringByKey(bankKey, bank);
                        row.GetStringByKey(numberKey, number);
                        row.GetStringByKey(ownerKey, owner);
                        if (!number.empty())
                            entries.push_back({bank + " - " + number + " " + owner, number});
                    });
    return entries;
}
} // namespace

namespace FundAccountEntries
{
std::vector<FundAccountEntry> SourceAccounts(const DataTable& bankSaldo)
{
    return FundAccountEntriesOf(bankSaldo, "BankName", "AccountNo", "custId");
}

std::vector<FundAccountEntry> RedemptionAccounts(const DataTable& redeemAccounts)
{
    return FundAccountEntriesOf(redeemAccounts, "bankName", "accountNo", "accountName");
}
} // namespace FundAccountEntries
