// The cash-flow, transaction-limit and consolidation requests. The
// consolidation flag keeps the panels from fetching while it is set, so only
// a real reply may set it: a transfer's error text naming port 10443 is no
// consolidation.
#include "engine/accountdata/CashFlowRequests.h"

#include <string_view>

#include <rapidjson/document.h>

#include "engine/accountdata/AccountRequest.h"
#include "engine/accounts/Accounts.h"
#include "engine/stream/StreamColour.h"
#include "tables/DataTable.h"
#include "transport/thread_request.h"

namespace
{
// Cell positions in the cash-flow table. They follow the order in which TableSchemas declares the
// columns, so the two must change together.
enum CashFlowColumn
{
    RowNumber,
    DueDate,
    Description,
    Amount,
    Balance,
};

// These values index the table's cells and also the array that ReadLimitLine fills, so this order,
// that of `Members` and that of the declared columns must agree.
enum TransactionLimitColumn
{
    CashT2,
    TransLimit,
    FeeBuy,
    FeeSell,
    CashT0,
};

bool IsCashFlowLine(const rapidjson::Value& line)
{
    // The size is tested before any element, as RapidJSON asserts on an index past the end.
    // IsInt64 refuses 1500.0 as well as 1500.5, because a number written with a fraction is parsed
    // as a double. Extra elements are let through.
    return line.IsArray() && line.Size() >= 4 && line[0].IsString() && line[1].IsString() &&
           line[2].IsInt64() && line[3].IsInt64();
}

/// Appends the movement; with `clearFirst` the table is emptied in the same hold.
void AddMovement(DataTable& table, const rapidjson::Value& line, bool clearFirst)
{
    DataTable::ScopedLock lock(table);
    if (clearFirst)
        table.Clear();
    // A double holds whole amounts exactly up to 2^53, about 9 quadrillion.
    const auto amount = static_cast<double>(line[2].GetInt64());
    const auto balance = static_cast<double>(line[3].GetInt64());
    DataRow* row = table.BeginRow();
    // The row being built is not counted until CommitRow, so the first one after a clear gets 0 +
    // 1 = 1.
    row->SetInt(RowNumber, table.GetRowCount() + 1);
    row->SetString(DueDate, std::string_view(line[0].GetString(), line[0].GetStringLength()));
    row->SetString(Description, std::string_view(line[1].GetString(), line[1].GetStringLength()));
    row->SetDouble(Amount, amount);
    row->SetDouble(Balance, balance);
    row->SetTextColour(Amount, StreamColour::Direction(amount, 0));
    row->SetTextColour(Balance, StreamColour::Direction(balance, 0));
    table.CommitRow();
}

/// The five numbers of a limit line in column order, or false.
bool ReadLimitLine(const rapidjson::Value& line, double (&values)[5])
{
    static constexpr const char* Members[] = {"CashT2", "TL", "FeeBuy", "FeeSell", "CashT0"};
    if (!line.IsObject())
        return false;
    for (int i = 0; i < 5; ++i)
    {
        const auto member = line.FindMember(Members[i]);
        // On false, `values` may be partly filled, so the caller must drop the whole line.
        if (member == line.MemberEnd() || !member->value.IsNumber())
            return false;
        values[i] = member->value.GetDouble();
    }
    return true;
}
} // namespace

std::string CashFlowRequests::ViewCashFlowBody(const std::string& account)
{
    return AccountRequest::Body("viewCashFlow", account);
}

std::string CashFlowRequests::ViewTransactionLimit2Body(const std::string& account, const std::string& stock)
{
    // The stock is encoded here because Body encodes only the account.
    return AccountRequest::Body("viewTransactionLimit2", account) + "&stockCode=" + PercentEncode(stock);
}

std::string CashFlowRequests::IsConsolidateBody(const std::string& account)
{
    return AccountRequest::Body("isConsolidate", account, "id");
}

int CashFlowRequests::ReadCashFlowLines(const std::string& reply, DataTable& cashFlow)
{
    AccountRequest::ParsedLines lines(reply);
    // Stays true until a row is stored; it picks the row that clears the table and, after the
    // loop, tells whether there was one.
    bool first = true;
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (line.HasParseError() || !IsCashFlowLine(line))
            return -1;
        AddMovement(cashFlow, line, first);
        first = false;
    }
    // A bad line has already returned by now, so `first` is still true only for a reply without
    // lines.
    if (first)
        cashFlow.Clear();
    return 1;
}

int CashFlowRequests::ReadTransactionLimitLines(const std::string& reply, DataTable& transactionLimit)
{
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (line.HasParseError())
            return -1;
        double values[5] = {};
        // JSON of another shape is passed over, while text that does not parse ends the read above
        // and keeps the rows already added.
        if (!ReadLimitLine(line, values))
            continue;
        // The lock is taken for one row at a time and after the parsing, so a reader may see the
        // table part filled between two lines.
        DataTable::ScopedLock lock(transactionLimit);
        DataRow* row = transactionLimit.BeginRow();
        for (const int column : {CashT2, TransLimit, FeeBuy, FeeSell, CashT0})
            row->SetDouble(column, values[column]);
        transactionLimit.CommitRow();
    }
    return 1;
}

int CashFlowRequests::ProcessTransactionLimit2(const std::string& reply, DataTable& transactionLimit)
{
    // Reading only adds rows, so without this the limits of an earlier reply would stay beside the
    // new ones.
    transactionLimit.Clear();
    return ReadTransactionLimitLines(reply, transactionLimit);
}

int CashFlowRequests::ReadConsolidateReply(const std::string& reply)
{
    // The digit may stand anywhere, so "1" followed by a line end counts too. The test says
    // nothing about where the text came from, which is why IsConsolidate calls it only after
    // IsReply has accepted the reply.
    return reply.find('1') != std::string::npos ? 1 : 0;
}

int CashFlowRequests::ViewCashFlow(const Servers& servers, const Session& session, DataTable& cashFlow,
                                   const std::string& account, const std::atomic<bool>* stop,
                                   DataTable* shared, std::string* failure)
{
    return AccountRequest::PostAndRead(servers, session, ViewCashFlowBody(account), cashFlow, shared, stop,
                                       &CashFlowRequests::ReadCashFlowLines, failure);
}

int CashFlowRequests::ViewTransactionLimit2(const Servers& servers, const Session& session,
                                            DataTable& transactionLimit, const std::string& account,
                                            const std::string& stock, const std::atomic<bool>* stop)
{
    // Emptied before the transfer so that limits of an earlier account or stock are not shown
    // while it runs; a failed transfer leaves the table empty.
    transactionLimit.Clear();
    const HttpReply reply =
        AccountRequest::PostStatus(servers, session, ViewTransactionLimit2Body(account, stock), stop);
    // The table is already empty here, so the lines are read directly and not through
    // ProcessTransactionLimit2, which would clear it again.
    return AccountRequest::IsReply(reply) ? ReadTransactionLimitLines(reply.body, transactionLimit) : -1;
}

void CashFlowRequests::PrepareTransactionLimit2(thread_wrapper::postrequest_thread& worker,
                                                const Servers& servers, const Session& session,
                                                const std::string& account, const std::string& stock)
{
    AccountRequest::PrepareStatus(worker, servers, session);
    worker.m_PostFields = ViewTransactionLimit2Body(account, stock);
}

int CashFlowRequests::IsConsolidate(const Servers& servers, const Session& session, Accounts& accounts,
                                    const std::string& account, const std::atomic<bool>* stop)
{
    const HttpReply reply = AccountRequest::PostStatus(servers, session, IsConsolidateBody(account), stop);
    if (!AccountRequest::IsReply(reply))
    {
        // A flag left at 1 by an earlier reply would go on holding the panels back after a failed
        // request.
        accounts.SetIsConsolidated(0);
        return -1;
    }
    // The return value 1 says that the server answered; whether it is consolidating is told by the
    // flag alone.
    accounts.SetIsConsolidated(ReadConsolidateReply(reply.body));
    return 1;
}
