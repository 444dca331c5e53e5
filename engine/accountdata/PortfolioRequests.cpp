// The portfolio fetches. A full fetch (AI1) is read whole before anything is
// written, so a reply refused half-way leaves no half-filled tables, and its
// three tables are written one after another, never two locks at once: the
// balance fetch may be filling the trading-limit table meanwhile.
#include "engine/accountdata/PortfolioRequests.h"

#include <initializer_list>
#include <optional>
#include <vector>

#include <rapidjson/document.h>
#include <wx/datetime.h>

#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/AccountRequest.h"
#include "engine/requests/account_threads.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/stream/StreamColour.h"
#include "tables/DataTable.h"

namespace
{
// Positions in the trading-limit table, counted from 0 (LimitName) to 8 (HaircutValue).
// AddTradingLimit writes by these numbers, so their order has to agree with the table's declared
// columns.
enum TradingLimitColumn
{
    LimitName,
    TradingLimit,
    LimitRatio,
    CashBalance,
    DueDateBalance,
    TodayTransaction,
    StockValue,
    PointValue,
    HaircutValue,
};

// Positions in the receivable/payable table, with the same need to agree with its declared
// columns. WriteFullPortfolio fills all three.
enum DayColumn
{
    DayNumber,
    DayDate,
    DayValue,
};

// A double, so that odd lots keep their fraction: 250 shares show as 2.5 lots.
constexpr double SharesPerLot = 100;

/// One stock position as a reply gives it; every value starts from 0.
struct Position
{
    std::string code;
    double average = 0;
    double last = 0;
    // In shares, as is `available`; AddPosition derives the lots.
    double volume = 0;
    double available = 0;
    double gainLoss = 0;
    double haircutValue = 0;
    // A fraction of one: 0.3 is shown as 30 percent. A viewPortfolio line does not carry it or the
    // open buy volume, so both stay 0 there.
    double haircutFraction = 0;
    double openBuyVolume = 0;
};

// The trading-limit row before it is written. A balance line states the stock and haircut values
// itself, while a full portfolio leaves them to be summed from its positions.
struct TradingLimitValues
{
    std::string name;
    double tradingLimit = 0;
    double limitRatio = 0;
    double cashBalance = 0;
    double dueDateBalance = 0;
    double todayTransaction = 0;
    double stockValue = 0;
    double haircutValue = 0;
};

struct ScheduleDay
{
    // The n of the "Tn" member names, 0 to 3.
    int day = 0;
    std::string date;
    double net = 0;
};

/// A viewPortfolioAI1 reply read whole.
struct FullPortfolio
{
    // Just the positions that get a row; `limit` also counts those left out here.
    std::vector<Position> positions;
    std::vector<ScheduleDay> days;
    TradingLimitValues limit;
};

/// Adds the position's row unless its code has one; one hold of the lock.
void AddPosition(DataTable& table, const Position& p)
{
    using namespace PortfolioColumn;
    // The search and the commit share one hold, so no other thread that takes the lock can add the
    // same code between them. An existing row is left as it is, not updated, which is why the
    // fetches empty the table first.
    DataTable::ScopedLock lock(table);
    if (table.FindRow(p.code) != nullptr)
        return;
    DataRow* row = table.BeginRow();
    row->SetString(StockCode, p.code);
    row->SetDouble(AvgPrice, p.average);
    row->SetDouble(LastPrice, p.last);
    row->SetDouble(TotalVolume, p.volume);
    row->SetDouble(RemainingVolume, p.available);
    row->SetDouble(PositionValue, p.volume * p.last);
    row->SetDouble(GainLoss, p.gainLoss);
    // With an average of 1000 and a last price of 1200 this gives (1.2 - 1) * 100 = 20 percent. A
    // zero or negative average gives 0, which also keeps the division from running on zero.
    row->SetDouble(GainLossPercentage, p.average > 0 ? (p.last / p.average - 1) * 100 : 0);
    row->SetDouble(HaircutAmount, p.haircutValue);
    row->SetDouble(TotalLots, p.volume / SharesPerLot);
    row->SetDouble(RemainingLots, p.available / SharesPerLot);
    row->SetDouble(HaircutPercent, p.haircutFraction * 100);
    row->SetDouble(OpenBuyVolume, p.openBuyVolume);
    // The sign of the reply's own gain or loss picks one colour for all three cells, so the price
    // and the percentage cannot disagree with the amount.
    const int colour = StreamColour::Direction(p.gainLoss, 0);
    for (const int column : {LastPrice, GainLoss, GainLossPercentage})
        row->SetTextColour(column, colour);
    table.CommitRow();
}

/// Adds the trading-limit row unless its name has one; one hold of the lock.
void AddTradingLimit(DataTable& table, const TradingLimitValues& v)
{
    // Both callers drop an empty name before coming here, since the name is the row's key.
    DataTable::ScopedLock lock(table);
    DataRow* row = table.BeginRow();
    row->SetString(LimitName, v.name);
    row->SetDouble(TradingLimit, v.tradingLimit);
    row->SetDouble(LimitRatio, v.limitRatio);
    row->SetDouble(CashBalance, v.cashBalance);
    row->SetDouble(DueDateBalance, v.dueDateBalance);
    row->SetDouble(TodayTransaction, v.todayTransaction);
    row->SetDouble(StockValue, v.stockValue);
    // Derived here, not read from a reply: a due-date balance of 2,000,000 and stock worth
    // 3,000,000 give 5,000,000.
    row->SetDouble(PointValue, v.dueDateBalance + v.stockValue);
    row->SetDouble(HaircutValue, v.haircutValue);
    table.CommitRow();
}

/// A present member must be a number; an absent one leaves `out`.
bool ReadNumber(const rapidjson::Value& object, const char* name, double& out)
{
    // `object` has to be a JSON object, as FindMember requires. A member that is present but null
    // is not a number and so refuses, unlike one that is absent.
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd())
        return true;
    if (!member->value.IsNumber())
        return false;
    out = member->value.GetDouble();
    return true;
}

// The same rule as ReadNumber, for texts: absent leaves `out` alone, any other type refuses. The
// stated length is used so that a text holding a NUL character is not cut short.
bool ReadText(const rapidjson::Value& object, const char* name, std::string& out)
{
    const auto member = object.FindMember(name);
    if (member == object.MemberEnd())
        return true;
    if (!member->value.IsString())
        return false;
    out.assign(member->value.GetString(), member->value.GetStringLength());
    return true;
}

/// The settlement date of a yyyymmdd number as "%d %b %Y", or nothing when
/// the digits do not read back whole as a date.
std::optional<std::string> SettlementDate(int digits)
{
    // 20240315 becomes "15 Mar 2024", with the month's name following the current locale. A ninth
    // digit would be left over after the day, so `end` falls short of the text's end and the
    // number is refused.
    const wxString text = wxString::Format("%d", digits);
    wxDateTime date;
    wxString::const_iterator end;
    if (!date.ParseFormat(text, "%Y%m%d", &end) || end != text.end())
        return std::nullopt;
    return date.Format("%d %b %Y").utf8_string();
}

/// The receivable/payable days of "ARAP"; false for a net amount that is not a number.
bool ReadSchedule(const rapidjson::Value& arap, std::vector<ScheduleDay>& days)
{
    // Reads "T0Net" and "T0Date" up to "T3Net" and "T3Date". The two members fail differently: a
    // net of the wrong type refuses the whole reply, a bad date just drops that day.
    for (int n = 0; n < 4; ++n)
    {
        // Appended, not "T" + ...: GCC 12 at -O3 warns falsely on that insert
        // (stringop-overflow), and -Werror makes it fatal.
        std::string prefix = "T";
        prefix += std::to_string(n);
        // Set anew for each day, so a day with a date but no net gets a row with 0 and not the net
        // of the day before.
        double net = 0;
        if (!ReadNumber(arap, (prefix + "Net").c_str(), net))
            return false;
        // A date of another type is as malformed as a wrong one: no row for the day.
        const auto date = arap.FindMember((prefix + "Date").c_str());
        // 0 stands for a date that is absent or not an int; SettlementDate cannot read it as a
        // date, so the day is skipped by the same path as a wrong one.
        const int digits = date != arap.MemberEnd() && date->value.IsInt() ? date->value.GetInt() : 0;
        if (std::optional<std::string> text = SettlementDate(digits))
            days.push_back({n, std::move(*text), net});
    }
    return true;
}

bool ReadPosition(const rapidjson::Value& element, Position& p)
{
    // Members are found by name, so their order in the reply is free. The first one of a wrong
    // type stops the chain and leaves `p` partly filled, which is harmless because the caller then
    // drops the whole reply.
    return ReadText(element, "stockCode", p.code) && ReadNumber(element, "volume", p.volume) &&
           ReadNumber(element, "avg", p.average) && ReadNumber(element, "availVolume", p.available) &&
           ReadNumber(element, "openBuyVol", p.openBuyVolume) &&
           ReadNumber(element, "gainLoss", p.gainLoss) && ReadNumber(element, "haircutVal", p.haircutValue) &&
           ReadNumber(element, "lastPrice", p.last) && ReadNumber(element, "haircut", p.haircutFraction);
}

/// Reads the whole first line; false when it is refused.
bool ReadFullPortfolio(const std::string& reply, FullPortfolio& out)
{
    // Nothing is written to a table here, and on false `out` may be partly filled and has to be
    // discarded. An empty reply has no first line and is refused too.
    rapidjson::Document doc;
    AccountRequest::ParsedLines lines(reply);
    if (!lines.Next(doc) || doc.HasParseError() || !doc.IsObject())
        return false;
    const rapidjson::Value& root = doc;
    if (const auto error = root.FindMember("isError"); error != root.MemberEnd())
    {
        // An "isError" that is present must be the integer 0: false, "0" and 0.0 are refused like
        // any other value. A reply without the member passes.
        if (!error->value.IsInt64() || error->value.GetInt64() != 0)
            return false;
    }
    // An "ARAP" that is absent or not an object just leaves the schedule empty, whereas a
    // "portfStock" of the wrong type further down refuses the reply.
    if (const auto arap = root.FindMember("ARAP"); arap != root.MemberEnd() && arap->value.IsObject())
    {
        if (!ReadSchedule(arap->value, out.days))
            return false;
    }
    TradingLimitValues& limit = out.limit;
    // Absent numbers stay 0. An absent "Name" stays empty and is accepted here, but
    // WriteFullPortfolio then writes no trading-limit row.
    if (!ReadNumber(root, "OLT_TL", limit.tradingLimit) ||
        !ReadNumber(root, "todayTrx", limit.todayTransaction) ||
        !ReadNumber(root, "CurrentRatio", limit.limitRatio) ||
        !ReadNumber(root, "CurrentCash", limit.cashBalance) || !ReadText(root, "Name", limit.name) ||
        !ReadNumber(root, "cashT3", limit.dueDateBalance))
        return false;
    if (const auto stocks = root.FindMember("portfStock"); stocks != root.MemberEnd())
    {
        if (!stocks->value.IsArray())
            return false;
        for (const rapidjson::Value& element : stocks->value.GetArray())
        {
            // An element that is not an object is passed over, while an object with a member of
            // the wrong type refuses everything.
            if (!element.IsObject())
                continue;
            // Each position starts from nothing: a member one lacks is never
            // taken from the position before it.
            Position p;
            if (!ReadPosition(element, p))
                return false;
            // Summed before the test below, so a position that gets no row still counts. 500
            // shares at 1200 and 200 at 3000 total 1,200,000; a further -100 at 1000 would bring
            // that to 1,100,000 without a row of its own.
            limit.stockValue += p.last * p.volume;
            limit.haircutValue += p.haircutValue;
            if (!p.code.empty() && p.volume > 0)
                out.positions.push_back(std::move(p));
        }
    }
    return true;
}

void WriteFullPortfolio(const FullPortfolio& full, const PortfolioTables& tables)
{
    {
        // Emptying and refilling share one hold, so a thread that takes the lock does not meet a
        // half-filled table. AddPosition takes this lock again on the same thread, so the lock has
        // to be re-entrant; the same goes for the trading-limit block.
        DataTable::ScopedLock lock(tables.portfolio);
        tables.portfolio.Clear();
        for (const Position& p : full.positions)
            AddPosition(tables.portfolio, p);
    }
    {
        DataTable::ScopedLock lock(tables.tradingLimit);
        tables.tradingLimit.Clear();
        // An empty text key is no row.
        if (!full.limit.name.empty())
            AddTradingLimit(tables.tradingLimit, full.limit);
    }
    // Held to the end of the function; the two locks before it were released when their blocks
    // closed.
    DataTable::ScopedLock lock(tables.receivablePayable);
    tables.receivablePayable.Clear();
    for (const ScheduleDay& day : full.days)
    {
        DataRow* row = tables.receivablePayable.BeginRow();
        row->SetInt(DayNumber, day.day);
        row->SetString(DayDate, day.date);
        row->SetDouble(DayValue, day.net);
        tables.receivablePayable.CommitRow();
    }
}

/// The line's position, or nothing for a "data" that is not a code and six numbers.
std::optional<Position> ReadPortfolioLine(const rapidjson::Value& line)
{
    // `line` has to be an object, which ReadPortfolioLines checks first. The size is tested before
    // any element is indexed, and elements past the seventh are ignored.
    const auto data = line.FindMember("data");
    if (data == line.MemberEnd() || !data->value.IsArray() || data->value.Size() < 7)
        return std::nullopt;
    const rapidjson::Value& d = data->value;
    if (!d[0].IsString())
        return std::nullopt;
    for (rapidjson::SizeType i = 1; i <= 6; ++i)
    {
        if (!d[i].IsNumber())
            return std::nullopt;
    }
    Position p;
    p.code.assign(d[0].GetString(), d[0].GetStringLength());
    // The order is fixed by position: average, last price, volume, gain or loss, haircut value,
    // available volume. The available volume comes last, not beside the volume.
    p.average = d[1].GetDouble();
    p.last = d[2].GetDouble();
    p.volume = d[3].GetDouble();
    p.gainLoss = d[4].GetDouble();
    p.haircutValue = d[5].GetDouble();
    p.available = d[6].GetDouble();
    return p;
}

/// 1 when the line's row was added (or refused as a text); 0 to end with 1; -1 to end with -1.
int ReadBalanceLine(const rapidjson::Value& line, DataTable& table)
{
    // A line that is not an array is skipped by reporting 1, so the caller goes on to the next
    // line.
    if (!line.IsArray())
        return 1;
    if (line.Size() < 7)
        return -1;
    // The server refuses with a text in place of the name or the limit.
    if (!line[0].IsString() || line[1].IsString())
        return 0;
    // The haircut is the ninth element, so a line of seven or eight is complete without it and
    // gets 0. The eighth is not read.
    const bool hasHaircut = line.Size() > 8;
    // The limit was tested for being a text before this loop; tested after it, such a refusal
    // would end with -1 instead of 1.
    for (rapidjson::SizeType i = 1; i <= 6; ++i)
    {
        if (!line[i].IsNumber())
            return -1;
    }
    if (hasHaircut && !line[8].IsNumber())
        return -1;
    TradingLimitValues v;
    v.name.assign(line[0].GetString(), line[0].GetStringLength());
    v.tradingLimit = line[1].GetDouble();
    v.limitRatio = line[2].GetDouble();
    v.cashBalance = line[3].GetDouble();
    v.dueDateBalance = line[4].GetDouble();
    v.todayTransaction = line[5].GetDouble();
    v.stockValue = line[6].GetDouble();
    v.haircutValue = hasHaircut ? line[8].GetDouble() : 0;
    if (!v.name.empty())
        AddTradingLimit(table, v);
    return 1;
}

/// Empties `table` (and `shared`), then posts and reads as AccountRequest::PostAndRead.
int ClearPostAndRead(const Servers& servers, const Session& session, const std::string& body,
                     DataTable& table, DataTable* shared, const std::atomic<bool>* stop,
                     int (*read)(const std::string& reply, DataTable& table), std::string* failure)
{
    // The old rows go before the request is sent, so a failed transfer leaves the table empty and
    // not showing another account's or an earlier fetch's values. It also matters to AddPosition,
    // which would keep an old row over a new one.
    table.Clear();
    if (shared != nullptr)
        shared->Clear();
    return AccountRequest::PostAndRead(servers, session, body, table, shared, stop, read, failure);
}
} // namespace

// The result refers to the account data's own tables and holds no copies, so it must not outlive
// `data`.
PortfolioTables PortfolioTables::Of(AccountData& data)
{
    return {data.GetPortfolioTable(), data.GetTradingLimitTable(), data.GetReceivablePayableTable()};
}

// Answered by one object per line, each with a "data" array, which ReadPortfolioLines reads.
std::string PortfolioRequests::ViewPortfolioBody(const std::string& account)
{
    return AccountRequest::Body("viewPortfolio", account);
}

// Answered by a single object on the first line, which ReadPortfolioAI1 spreads over three tables.
std::string PortfolioRequests::ViewPortfolioAI1Body(const std::string& account)
{
    return AccountRequest::Body("viewPortfolioAI1", account);
}

// Answered by one array per line, which ReadBalanceLines reads.
std::string PortfolioRequests::ViewPortfolioBalanceBody(const std::string& account)
{
    return AccountRequest::Body("viewPortfolioBalance", account);
}

// Adds to whatever the table holds, so a caller wanting just this reply empties it first. Rows are
// written as the lines are read: a later bad line gives -1 but leaves the earlier rows in place.
int PortfolioRequests::ReadPortfolioLines(const std::string& reply, DataTable& portfolio)
{
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        // Text that is not JSON ends the reading with 1 here, while ReadBalanceLines answers it
        // with -1.
        if (line.HasParseError())
            return 1;
        if (!line.IsObject())
            continue;
        const std::optional<Position> position = ReadPortfolioLine(line);
        if (!position)
            return -1;
        AddPosition(portfolio, *position);
    }
    return 1;
}

// For a reply already at hand. Without the clearing, a code that has a row would keep its old
// price and volume, because AddPosition does not update.
int PortfolioRequests::ProcessPortFolio(const std::string& reply, DataTable& portfolio)
{
    portfolio.Clear();
    return ReadPortfolioLines(reply, portfolio);
}

// All or nothing: on -1 this function has not touched the tables, and on 1 all three have been
// replaced.
int PortfolioRequests::ReadPortfolioAI1(const std::string& reply, const PortfolioTables& tables)
{
    FullPortfolio full;
    if (!ReadFullPortfolio(reply, full))
        return -1;
    WriteFullPortfolio(full, tables);
    return 1;
}

int PortfolioRequests::ReadBalanceLines(const std::string& reply, DataTable& tradingLimit)
{
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (line.HasParseError())
            return -1;
        const int result = ReadBalanceLine(line, tradingLimit);
        // ReadBalanceLine's 0 means that the server refused, which ends the reading but counts as
        // a reply properly read, hence 1. Rows added by earlier lines stay in both cases.
        if (result <= 0)
            return result == 0 ? 1 : -1;
    }
    return 1;
}

int PortfolioRequests::ViewPortfolio(const Servers& servers, const Session& session, DataTable& portfolio,
                                     const std::string& account, const std::atomic<bool>* stop,
                                     DataTable* shared, std::string* failure)
{
    return ClearPostAndRead(servers, session, ViewPortfolioBody(account), portfolio, shared, stop,
                            &PortfolioRequests::ReadPortfolioLines, failure);
}

int PortfolioRequests::ViewPortfolioAI1(const Servers& servers, const Session& session,
                                        const PortfolioTables& tables, const std::string& account,
                                        const std::atomic<bool>* stop, const PortfolioTables* shared,
                                        std::string* failure)
{
    // `tables` is required and `shared` may be null. All three tables of each set are emptied
    // before the request goes out, so a refused reply leaves them empty even though
    // ReadPortfolioAI1 writes nothing.
    for (const PortfolioTables* each : {&tables, shared})
    {
        if (each == nullptr)
            continue;
        each->portfolio.Clear();
        each->tradingLimit.Clear();
        each->receivablePayable.Clear();
    }
    // The const covers the set of references, not the tables behind them, so the reader can still
    // fill them.
    return AccountRequest::PostAndRead<const PortfolioTables>(servers, session, ViewPortfolioAI1Body(account),
                                                              tables, shared, stop,
                                                              &PortfolioRequests::ReadPortfolioAI1, failure);
}

// Empties and refills just the trading-limit table; positions and the settlement schedule keep
// their rows. ViewPortfolioAI1 fills the same kind of table, so whichever of the two finishes
// later decides its content.
int PortfolioRequests::ViewPortfolioBalance(const Servers& servers, const Session& session,
                                            DataTable& tradingLimit, const std::string& account,
                                            const std::atomic<bool>* stop, DataTable* shared,
                                            std::string* failure)
{
    return ClearPostAndRead(servers, session, ViewPortfolioBalanceBody(account), tradingLimit, shared, stop,
                            &PortfolioRequests::ReadBalanceLines, failure);
}

// The counterpart of OrderListData::PrepareOrderList: the common status settings first, then the
// account the worker asks about.
void PortfolioRequests::PreparePortfolio(thread_wrapper::portfoliothread& worker, const Servers& servers,
                                         const Session& session, const std::string& account)
{
    AccountRequest::PrepareStatus(worker, servers, session);
    worker.SetAccount(account);
}
