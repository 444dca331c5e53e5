// Arbitrary reply bytes through every account-report reader, the way a
// broken gateway or a changed server meets them, plus what must hold of any
// table they leave: one row per key, lots that are the shares / 100, and a
// refused full portfolio that wrote nothing; withdrawal requests keyed by an id above 0.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/CashFlowRequests.h"
#include "engine/accountdata/PortfolioRequests.h"
#include "engine/accountdata/TaxReportRequests.h"
#include "engine/accountdata/TradeHistoryRequests.h"
#include "engine/accountdata/TradeListReply.h"
#include "engine/accountdata/WithdrawalRequests.h"
#include "tables/DataTable.h"

namespace
{
// Aborts on a false condition, which the fuzzer reports as a crash together with the input. Unlike
// assert, it still works when NDEBUG is defined.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckResult(int result)
{
    Check(result == 1 || result == -1);
}

/// No two rows of a text-keyed table share a key, and no key is empty.
void CheckTextKeys(const DataTable& table)
{
    std::set<std::string> keys;
    table.VisitRows(0, table.GetRowCount(),
                    [&](int, const DataRow& row)
                    {
                        std::string key;
                        row.GetString(table.GetKeyColumn(), key);
                        Check(!key.empty());
                        // insert gives false in second when the key is already in the set, so a
                        // repeated key stops the run here.
                        Check(keys.insert(key).second);
                    });
}

// Integer division drops the remainder, so a row with 250 shares must show 2 lots and one with 99
// must show 0.
void CheckHistory(const DataTable& table)
{
    CheckTextKeys(table);
    table.VisitRows(0, table.GetRowCount(),
                    [](int, const DataRow& row)
                    {
                        int shares = 0;
                        int lots = 0;
                        row.GetInt(5, shares);
                        row.GetInt(6, lots);
                        Check(lots == shares / 100);
                    });
}
} // namespace

// Feeds the same bytes to one reader after another and checks each promise right after the read it
// belongs to, before a later reader can change the table.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Kept between inputs to spare the declarations; each reader starts from an emptied table.
    static AccountData account;
    // Built from pointer and size, so zero bytes inside the input reach the readers instead of
    // ending the text.
    const std::string reply(reinterpret_cast<const char*>(data), size);

    CheckResult(PortfolioRequests::ProcessPortFolio(reply, account.GetPortfolioTable()));
    CheckTextKeys(account.GetPortfolioTable());

    const PortfolioTables tables = PortfolioTables::Of(account);
    // The account outlives one input, so rows left by an earlier read would break the zero-row
    // check that follows a refusal.
    tables.portfolio.Clear();
    tables.tradingLimit.Clear();
    tables.receivablePayable.Clear();
    const int full = PortfolioRequests::ReadPortfolioAI1(reply, tables);
    CheckResult(full);
    // A refusal must be all or nothing: -1 with even one row in any of the three tables means that
    // the reader wrote before it had accepted the reply.
    if (full == -1)
        Check(tables.portfolio.GetRowCount() == 0 && tables.tradingLimit.GetRowCount() == 0 &&
              tables.receivablePayable.GetRowCount() == 0);
    CheckTextKeys(tables.portfolio);
    Check(tables.tradingLimit.GetRowCount() <= 1 && tables.receivablePayable.GetRowCount() <= 4);

    // The full portfolio reader may have left a row here; clearing it means the key check below
    // judges the balance reader's rows alone.
    tables.tradingLimit.Clear();
    CheckResult(PortfolioRequests::ReadBalanceLines(reply, tables.tradingLimit));
    CheckTextKeys(tables.tradingLimit);

    account.GetCashFlowTable().Clear();
    CheckResult(CashFlowRequests::ReadCashFlowLines(reply, account.GetCashFlowTable()));
    CheckResult(CashFlowRequests::ProcessTransactionLimit2(reply, account.GetTransactionLimitTable()));
    // This reader answers 0 or 1, so CheckResult, which wants 1 or -1, does not fit.
    const int consolidating = CashFlowRequests::ReadConsolidateReply(reply);
    Check(consolidating == 0 || consolidating == 1);

    // A new table for each input, whose columns must be declared before the reader can fill it.
    DataTable trades;
    TableSchemas::DeclareTradeList(trades);
    TradeListReply::ReadTradeListLines(reply, trades);
    CheckTextKeys(trades);

    TradeHistoryRequests::ReadHistoryLines(reply, account.GetTradeHistoryTable());
    CheckHistory(account.GetTradeHistoryTable());

    CheckResult(WithdrawalRequests::ReadBankAccountLines(reply, account.GetBankAccountTable()));
    CheckTextKeys(account.GetBankAccountTable());
    CheckResult(WithdrawalRequests::ReadWdInfoLines(reply, account.GetWithdrawableCashTable()));
    std::string message;
    CheckResult(WithdrawalRequests::ReadMessageLines(reply, message));
    std::string failure;
    // The bytes are posed as the body of a completed reply with status 200, so the outcome depends
    // on the body alone. message may still hold text from ReadMessageLines, and the check below
    // therefore also demands that a failed read leaves it empty.
    const int taxReport = TaxReportRequests::ReadReply(HttpReply{true, 200, reply, {}, {}}, message, failure);
    // Exactly one of the two texts is filled: message with result 1, failure with any other
    // result.
    Check(taxReport == 1 ? !message.empty() && failure.empty() : message.empty() && !failure.empty());
    DataTable requests;
    TableSchemas::DeclareWithdrawList(requests);
    WithdrawalRequests::ReadWdListLines(reply, requests);
    requests.VisitRows(0, requests.GetRowCount(),
                       [](int, const DataRow& row)
                       {
                           // Starts at 0, so a row whose id is never written to it fails the check
                           // as well.
                           int id = 0;
                           row.GetInt(0, id);
                           Check(id > 0);
                       });
    // libFuzzer expects 0 from a normal run; a broken promise shows itself through the abort in
    // Check and not through this value.
    return 0;
}
