// The cash-withdrawal requests. The submit's and the cancel's reply texts
// are emptied before each request, so a failed one can never be read as the
// "Accepted" of an earlier one.
#include "engine/accountdata/WithdrawalRequests.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>
#include <rapidjson/document.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/AccountRequest.h"
#include "engine/session/Session.h"
#include "tables/DataTable.h"
#include "transport/FetchFailure.h"

namespace
{
// Positions run from 0 in the order of the reply's array, so line[4] lands in column 4, Default.
// The table handed in must declare its columns in this order, with the account number as its key.
enum BankColumn
{
    AccountNo,
    Name,
    BankName,
    Branch,
    Default,
    AccountType,
};

// Day is also the key that AddCashDay looks rows up by, so the table handed in needs it as its key
// column.
enum CashColumn
{
    Day,
    Date,
    Value,
};

// The view points into the JSON value and holds only as long as its document does; the callers
// here use it before the next line is parsed. Any other kind of value, a number or null included,
// reads as empty.
std::string_view TextOf(const rapidjson::Value& value)
{
    return value.IsString() ? std::string_view(value.GetString(), value.GetStringLength())
                            : std::string_view();
}

/// Whole decimal text within an int's range; 0 for anything else, so the row
/// never becomes the default bank by accident.
int DefaultFlag(std::string_view text)
{
    // strtol reads up to a terminating zero, which a view does not promise, hence the copy.
    const std::string digits(text);
    if (digits.empty())
        return 0;
    // strtol sets errno on overflow but never resets it, so a value left by an earlier call would
    // turn a good number into 0.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // The whole text must be used up: "1" gives 1, while "1x" stops at the x and gives 0.
    // "99999999999" gives 0 too, through errno where long has 32 bits and through INT_MAX where it
    // has 64.
    if (errno != 0 || end != digits.c_str() + digits.size() || value < INT_MIN || value > INT_MAX)
        return 0;
    return static_cast<int>(value);
}

// The line must be an array of at least six elements, which ReadBankAccountLines checks, since
// rapidjson does not allow an index past the end. The lookup and the insert share one hold of the
// lock, so no other thread can add the same account number in between.
void AddBank(DataTable& banks, const rapidjson::Value& line)
{
    DataTable::ScopedLock lock(banks);
    if (banks.FindRow(TextOf(line[0])) != nullptr)
        return;
    DataRow* row = banks.BeginRow();
    row->SetString(AccountNo, TextOf(line[0]));
    row->SetString(Name, TextOf(line[1]));
    row->SetString(BankName, TextOf(line[2]));
    row->SetString(Branch, TextOf(line[3]));
    row->SetInt(Default, DefaultFlag(TextOf(line[4])));
    row->SetString(AccountType, TextOf(line[5]));
    banks.CommitRow();
}

/// The first element of "recs" into `cash`; false when it has another shape.
bool AddCashDay(DataTable& cash, const rapidjson::Value& first)
{
    if (!first.IsObject())
        return false;
    const auto day = first.FindMember("ti");
    const auto date = first.FindMember("ddate");
    const auto value = first.FindMember("value");
    // The MemberEnd tests come first because an iterator at the end must not be read. IsInt64
    // accepts 250000 but not 250000.0, which rapidjson parses as a double.
    if (day == first.MemberEnd() || date == first.MemberEnd() || value == first.MemberEnd() ||
        !day->value.IsInt() || !date->value.IsInt64() || !value->value.IsInt64())
        return false;
    DataTable::ScopedLock lock(cash);
    // A day that comes twice keeps one row, and the later line's date and value replace the
    // earlier ones.
    DataRow* row = cash.FindRowByInt(day->value.GetInt());
    if (row == nullptr)
    {
        row = cash.BeginRow();
        row->SetInt(Day, day->value.GetInt());
    }
    // The number's digits become the text unchanged, so 20300115 shows as "20300115", without
    // separators.
    row->SetString(Date, std::to_string(date->value.GetInt64()));
    row->SetDouble(Value, static_cast<double>(value->value.GetInt64()));
    cash.CommitRow();
    return true;
}

// The element must be a JSON object, as FindMember requires; a missing member and one that is not
// text both read as empty.
std::string_view MemberText(const rapidjson::Value& element, const char* name)
{
    const auto member = element.FindMember(name);
    return member == element.MemberEnd() ? std::string_view() : TextOf(member->value);
}

// Adds or refreshes the row of one request. The numbers are read before the lock is taken, and the
// lock is then held from the lookup to the commit. A known request has all its cells but the id
// rewritten, so a field missing from the newer reply empties its cell, or sets the amount to 0.
void UpsertRequest(DataTable& requests, const rapidjson::Value& element)
{
    // Entry n belongs to column n + 1, as column 0 holds the id. "amount" is never read through
    // this array, but its place keeps the later names aligned: column 8 takes TextFields[7],
    // "bankName".
    static constexpr const char* TextFields[] = {"rqdate",      "txdate",      "inputUser", "custId",
                                                 "bankAccount", "bankAccName", "amount",    "bankName",
                                                 "sdesc",       "swdtype"};
    const auto id = element.FindMember("id");
    // An id that is missing, text or fractional counts as 0 and is dropped by the next test, so
    // "id": "17" adds nothing while "id": 17 does.
    const int requestId = id != element.MemberEnd() && id->value.IsInt() ? id->value.GetInt() : 0;
    if (requestId <= 0)
        return;
    const auto amount = element.FindMember("amount");
    // Only a JSON number counts; an amount sent as text is stored as 0.
    const double value =
        amount != element.MemberEnd() && amount->value.IsNumber() ? amount->value.GetDouble() : 0.0;

    DataTable::ScopedLock lock(requests);
    DataRow* row = requests.FindRowByInt(requestId);
    if (row == nullptr)
    {
        row = requests.BeginRow();
        row->SetInt(0, requestId);
    }
    for (int column = 1; column <= 10; ++column)
    {
        if (column == 7)
            row->SetDouble(column, value);
        else
            row->SetString(column, MemberText(element, TextFields[column - 1]));
    }
    requests.CommitRow();
}

/// A reply's message into `message` (emptied first); -1 for a failed transfer.
int ReadReplyMessage(const HttpReply& reply, std::string& message)
{
    // ReadMessageLines empties it too, but it is not called after a failed transfer.
    message.clear();
    return AccountRequest::IsReply(reply) ? WithdrawalRequests::ReadMessageLines(reply.body, message) : -1;
}
} // namespace

std::string WithdrawalRequests::ViewBankAccountBody(const std::string& account)
{
    return AccountRequest::Body("viewBankAccount", account);
}

std::string WithdrawalRequests::WdInfoBody(const std::string& account)
{
    return AccountRequest::Body("wdInfo", account);
}

// Each value passes through PercentEncode, since a bare & or = inside one would start another
// field of the form. The account fills both custId and brokerAccountId, so it appears twice among
// the arguments, which must keep the order of the placeholders.
std::string WithdrawalRequests::WdSubmitNewBody(const std::string& account, const Withdrawal& withdrawal,
                                                const std::string& clientIp, const std::string& userId)
{
    return fmt::format("request=wdSubmitNew&custId={}&amount={}&clientIp={}&payDate={}&bankAccount={}"
                       "&rdnAccount={}&userid={}&sourceId=5&pincek=true&passcek=true&brokerAccountId={}"
                       "&inWords={}",
                       PercentEncode(account), PercentEncode(withdrawal.amount), PercentEncode(clientIp),
                       PercentEncode(withdrawal.payDate), PercentEncode(withdrawal.bankAccount),
                       PercentEncode(withdrawal.rdnAccount), PercentEncode(userId), PercentEncode(account),
                       PercentEncode(withdrawal.inWords));
}

// As in the submit, the account goes out under two names. The user's key is "userId" here but
// "userid" in WdSubmitNewBody.
std::string WithdrawalRequests::WdCancelBody(const std::string& account, const std::string& requestId,
                                             const std::string& clientIp, const std::string& userId)
{
    return fmt::format("request=wdCancel&custId={}&brokerAccountId={}&sourceId=5&clientIp={}&id={}&userId={}",
                       PercentEncode(account), PercentEncode(account), PercentEncode(clientIp),
                       PercentEncode(requestId), PercentEncode(userId));
}

std::string WithdrawalRequests::WdListBody(const std::string& account)
{
    return AccountRequest::Body("wdList", account);
}

// Rows go in one by one, each under its own hold of the lock, so a reader may see part of the list
// while this runs. Valid JSON of another shape, such as an object or a shorter array, is skipped
// and the reading goes on.
int WithdrawalRequests::ReadBankAccountLines(const std::string& reply, DataTable& banks)
{
    banks.Clear();
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (line.HasParseError())
            return -1;
        if (line.IsArray() && line.Size() >= 6)
            AddBank(banks, line);
    }
    return 1;
}

// A line has three outcomes: a row, a skip (not an object, or "recs" empty or no array) or the end
// with -1. {"recs":[{"ti":1,"ddate":20300115,"value":500000}]} gives the row 1, "20300115",
// 500000.
int WithdrawalRequests::ReadWdInfoLines(const std::string& reply, DataTable& cash)
{
    cash.Clear();
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (line.HasParseError())
            return -1;
        if (!line.IsObject())
            continue;
        const auto recs = line.FindMember("recs");
        if (recs == line.MemberEnd())
            return -1;
        // An empty array has no element 0 to read, so it must be passed over before AddCashDay.
        if (!recs->value.IsArray() || recs->value.Empty())
            continue;
        if (!AddCashDay(cash, recs->value[0]))
            return -1;
    }
    return 1;
}

// A result of 1 says that the lines could be read, not that the server agreed: a refusal with a
// text "msg" gives 1, and so does an empty reply, with an empty message. Callers must look at the
// message itself.
int WithdrawalRequests::ReadMessageLines(const std::string& reply, std::string& message)
{
    message.clear();
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        if (line.HasParseError() || !line.IsObject())
            return -1;
        const auto msg = line.FindMember("msg");
        if (msg == line.MemberEnd() || !msg->value.IsString())
            return -1;
        message.assign(msg->value.GetString(), msg->value.GetStringLength());
    }
    return 1;
}

// The table is not emptied first, unlike in the bank and cash readers, so requests from earlier
// replies stay. Elements stored before a stopping line stay as well.
bool WithdrawalRequests::ReadWdListLines(const std::string& reply, DataTable& requests)
{
    AccountRequest::ParsedLines lines(reply);
    for (rapidjson::Document line; lines.Next(line);)
    {
        // Must come before the error test: rapidjson reports empty text as a parse error, which
        // would end the reading with false.
        if (AccountRequest::IsBlank(line))
            continue;
        if (line.HasParseError() || !line.IsObject())
            return false;
        const auto list = line.FindMember("list");
        if (list == line.MemberEnd())
            return false;
        // A "list" that is there but is no array, such as null, counts as a line without requests,
        // whereas a missing "list" ends the reading.
        if (!list->value.IsArray())
            continue;
        for (const rapidjson::Value& element : list->value.GetArray())
        {
            if (element.IsObject())
                UpsertRequest(requests, element);
        }
    }
    return true;
}

// UpsertRequest writes columns 0 to 10 by number, so DeclareWithdrawList must keep the id first,
// the amount at 7 and the others in the order of TextFields.
TopicTablePtr WithdrawalRequests::FindOrCreateWdList(AccountData& data, const std::string& account)
{
    return data.FindOrAddAccountTable(&AccountData::GetWithdrawListTables, account,
                                      TableSchemas::DeclareWithdrawList);
}

// Emptied before the request, so that a failed transfer leaves no banks of a previously loaded
// account on show; the clear in ReadBankAccountLines would come too late for that.
int WithdrawalRequests::LoadBankAccList(const Servers& servers, const Session& session, DataTable& banks,
                                        const std::string& account, const std::atomic<bool>* stop)
{
    banks.Clear();
    const HttpReply reply = AccountRequest::PostStatus(servers, session, ViewBankAccountBody(account), stop);
    return AccountRequest::IsReply(reply) ? ReadBankAccountLines(reply.body, banks) : -1;
}

// The cash table is emptied ahead of the transfer for the same reason as in LoadBankAccList.
// Returns ReadWdInfoLines' answer, or -1 when there is no usable reply.
int WithdrawalRequests::LoadWdInfo(const Servers& servers, const Session& session, DataTable& cash,
                                   const std::string& account, const std::atomic<bool>* stop)
{
    cash.Clear();
    const HttpReply reply = AccountRequest::PostStatus(servers, session, WdInfoBody(account), stop);
    return AccountRequest::IsReply(reply) ? ReadWdInfoLines(reply.body, cash) : -1;
}

// Empties the stored reply, posts, reads the message, then stores it. Whoever reads the stored
// reply during the transfer finds it empty rather than holding the answer to an earlier request.
// The user comes from the session, not from the caller.
int WithdrawalRequests::ProcessCashWithdraw(const Servers& servers, const Session& session, AccountData& data,
                                            const std::string& account, const Withdrawal& withdrawal,
                                            const std::string& clientIp, const std::atomic<bool>* stop)
{
    data.SetWdSubmitReply({});
    const HttpReply reply = AccountRequest::PostStatus(
        servers, session, WdSubmitNewBody(account, withdrawal, clientIp, session.GetUserId()), stop);
    std::string message;
    const int result = ReadReplyMessage(reply, message);
    data.SetWdSubmitReply(message);
    return result;
}

// Runs the same steps as ProcessCashWithdraw on the cancel reply. Here userId comes before
// clientIp, while WdCancelBody takes clientIp first; all are strings, so the compiler would not
// notice a swap.
int WithdrawalRequests::ProcessWDCancel(const Servers& servers, const Session& session, AccountData& data,
                                        const std::string& account, const std::string& requestId,
                                        const std::string& userId, const std::string& clientIp,
                                        const std::atomic<bool>* stop)
{
    data.SetWdCancelReply({});
    const HttpReply reply = AccountRequest::PostStatus(
        servers, session, WdCancelBody(account, requestId, clientIp, userId), stop);
    std::string message;
    const int result = ReadReplyMessage(reply, message);
    data.SetWdCancelReply(message);
    return result;
}

TopicTablePtr WithdrawalRequests::LoadWdList(const Servers& servers, const Session& session,
                                             AccountData& data, const std::string& account,
                                             const std::atomic<bool>* stop)
{
    // Fetched before the request, so the caller gets a table even when the transfer fails.
    TopicTablePtr table = FindOrCreateWdList(data, account);
    const HttpReply reply = AccountRequest::PostStatus(servers, session, WdListBody(account), stop);
    std::string failure = FetchFailure::Of(reply);
    // The body is read only when FetchFailure::Of finds nothing wrong with the transfer.
    if (failure.empty() && !ReadWdListLines(reply.body, table->Table))
        failure = FetchFailure::Unreadable();
    // Called after a good load too, with an empty text, so that the reason of an earlier failure
    // does not stay.
    data.SetListFailure(AccountData::FetchedList::Withdrawals, account, failure);
    return table;
}
