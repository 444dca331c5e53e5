// The exercise of rights, warrants and PUPS: the account's requests, the
// instruments exercisable now and the verdicts of new requests and withdrawals.
#include "engine/accountdata/RightsRequests.h"

#include <optional>
#include <utility>

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "engine/TableSchemas.h"
#include "engine/accountdata/AccountData.h"
#include "engine/accountdata/AccountRequest.h"
#include "engine/accountdata/HeldOrderList.h"
#include "tables/DataTable.h"
#include "transport/HttpTransport.h"

namespace
{
namespace ListCol = RightsListColumn;
namespace AvailCol = RightsAvailableColumn;

// Shared by ReadAvailable for a line that does not parse and by LoadAvailable for a reply that is
// not read at all; the two differ only in the `failure` text. It is positive, so a caller must
// compare with this value and not test for a negative result.
constexpr int kAvailableNotJson = 255;

/// A number member as a double; 0 when absent or of another type.
double Number(const rapidjson::Value& object, const char* key)
{
    // FindMember gives MemberEnd for an absent key, so the iterator may be read only after that
    // test, and GetDouble may be called only after IsNumber.
    const auto member = object.FindMember(key);
    return member != object.MemberEnd() && member->value.IsNumber() ? member->value.GetDouble() : 0.0;
}

// Folds a missing result into 0. For "id" this matters: 0 is below the range MergeList accepts, so
// an item without an id is dropped there.
int IntOf(const rapidjson::Value& object, const char* key)
{
    return HeldOrderList::Int(object, key).value_or(0);
}

/// A date text read by the toolkit's free-form parser; invalid when it does not read.
wxDateTime ParseDate(const std::string& text)
{
    // A default wxDateTime is invalid. `end` is demanded by this form of ParseDate and takes the
    // position where the parser stopped; nothing here looks at it, so text after the date does not
    // turn the date down.
    wxDateTime date;
    wxString::const_iterator end;
    if (text.empty() || !date.ParseDate(wxString::FromUTF8(text), &end))
        return wxDateTime();
    return date;
}

/// One request object's values, read before the table is locked.
struct RequestItem
{
    // Stays 0 when the item has no usable id; only ids above 0 reach the table.
    int id = 0;
    std::string rightId;
    int share = 0;
    // The value 1 is what turns the row's Withdraw cell on.
    int status = 0;
    double value = 0;
    std::string sstatus;
    int transferId = 0;
    std::string custId;
    int sourceId = 0;
    int serverId = 0;
};

// Copies the values out of the parsed line without touching the table, so no lock is held during
// the parsing work. The precondition is that `item` is an object, which MergeList tests first, as
// FindMember may be used on objects only.
RequestItem ReadRequestItem(const rapidjson::Value& item)
{
    using HeldOrderList::Text;
    RequestItem request;
    request.id = IntOf(item, "id");
    // Member names are case-sensitive: this reply spells it "rightid", the rightsAvailable reply
    // "rightId".
    request.rightId = Text(item, "rightid");
    request.share = IntOf(item, "share");
    request.status = IntOf(item, "status");
    request.value = Number(item, "value");
    request.sstatus = Text(item, "sstatus");
    request.transferId = IntOf(item, "transferid");
    request.custId = Text(item, "custId");
    request.sourceId = IntOf(item, "sourceid");
    request.serverId = IntOf(item, "serverid");
    return request;
}

// Updates or inserts by request id. The lock covers the lookup, the writes and the commit, so two
// threads merging the same new id cannot both miss it and add two rows, and `row` stays usable
// until CommitRow.
void StoreRequestItem(DataTable& table, const RequestItem& request)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRowByInt(request.id);
    // The key is written only for a new row. If id 17 comes with status 1 and later with status 2,
    // the second pass finds the same row and overwrites the other cells.
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetInt(ListCol::Id, request.id);
    }
    row->SetString(ListCol::RightId, request.rightId);
    // The column is declared double, but the cell the readers expect is an int.
    row->SetInt(ListCol::Share, request.share);
    row->SetInt(ListCol::Status, request.status);
    row->SetDouble(ListCol::Value, request.value);
    row->SetString(ListCol::SStatus, request.sstatus);
    row->SetInt(ListCol::TransferId, request.transferId);
    row->SetString(ListCol::CustId, request.custId);
    row->SetInt(ListCol::SourceId, request.sourceId);
    row->SetInt(ListCol::ServerId, request.serverId);
    // Derived again at each merge, so in the example of id 17 the flag goes from true to false
    // once the status leaves 1.
    row->SetBool(ListCol::Withdraw, request.status == 1);
    table.CommitRow();
}

// One instrument's values, held apart from the table so that the date parsing is finished before
// StoreAvailableItem takes the lock.
struct AvailableItem
{
    std::string rightId;
    std::string stockId;
    wxDateTime startDate;
    wxDateTime endDate;
    std::string action;
    float exPrice = 0;
    int status = 0;
    std::string sstatus;
    // In percent, while the reply's "fee" is a fraction.
    double feePercent = 0;
    std::string desc;
};

// Needs an object, as ReadRequestItem does. A date that does not parse stays invalid and a price
// that does not convert becomes 0; neither drops the instrument, only an empty rightId does, in
// ReadAvailable.
AvailableItem ReadAvailableItem(const rapidjson::Value& item)
{
    using HeldOrderList::Text;
    AvailableItem instrument;
    instrument.rightId = Text(item, "rightId");
    instrument.stockId = Text(item, "stockId");
    instrument.startDate = ParseDate(Text(item, "startdate"));
    instrument.endDate = ParseDate(Text(item, "enddate"));
    instrument.action = Text(item, "action");
    const auto price = item.FindMember("exPrice");
    if (price != item.MemberEnd())
        instrument.exPrice = AccountRequest::ToFloat(price->value).value_or(0.0F);
    instrument.status = IntOf(item, "status");
    instrument.sstatus = Text(item, "sstatus");
    // A fee of 0.0025 is stored as 0.25; an absent one stays 0.
    instrument.feePercent = Number(item, "fee") * 100.0;
    instrument.desc = Text(item, "desc");
    return instrument;
}

// Updates or inserts by the text key, which ReadAvailable has checked to be non-empty. The lock is
// taken per instrument, so a reader may see the table between two rows of one reply, but not a
// half-written row.
void StoreAvailableItem(DataTable& table, const AvailableItem& instrument)
{
    DataTable::ScopedLock lock(table);
    DataRow* row = table.FindRow(instrument.rightId);
    if (row == nullptr)
    {
        row = table.BeginRow();
        row->SetString(AvailCol::RightId, instrument.rightId);
    }
    row->SetString(AvailCol::StockId, instrument.stockId);
    row->SetDateTime(AvailCol::StartDate, instrument.startDate);
    row->SetDateTime(AvailCol::EndDate, instrument.endDate);
    row->SetString(AvailCol::Action, instrument.action);
    row->SetFloat(AvailCol::ExPrice, instrument.exPrice);
    row->SetInt(AvailCol::Status, instrument.status);
    row->SetString(AvailCol::SStatus, instrument.sstatus);
    row->SetDouble(AvailCol::Fee, instrument.feePercent);
    row->SetString(AvailCol::Desc, instrument.desc);
    table.CommitRow();
}

/// The array member `key` of a parsed line that is an object, or null.
const rapidjson::Value* ArrayOf(const rapidjson::Document& line, const char* key)
{
    // A line that failed to parse and a line of another type both give null here. MergeList relies
    // on that to refuse both with one test; ReadAvailable has to look for the parse error itself
    // beforehand.
    if (line.HasParseError() || !line.IsObject())
        return nullptr;
    const auto member = line.FindMember(key);
    // The pointer leads into `line` and must not be used after the next line is parsed into the
    // same document.
    return member != line.MemberEnd() && member->value.IsArray() ? &member->value : nullptr;
}
} // namespace

std::string RightsRequests::ListBody(const std::string& account)
{
    // Encoded once and placed twice: the service takes the account under both brokerAccountId and
    // custid.
    const std::string encoded = PercentEncode(account);
    return fmt::format("request=rightsList&brokerAccountId={0}&custid={0}", encoded);
}

std::string RightsRequests::AvailableBody(const std::string& account)
{
    return AccountRequest::Body("rightsAvailable", account);
}

std::string RightsRequests::NewBody(const std::string& account, const std::string& userId,
                                    const std::string& rightId, int quantity, const std::string& startDate)
{
    const std::string encoded = PercentEncode(account);
    // {0} fills two fields, so the argument order is account, user, right, quantity, start date.
    // Every text is encoded, which keeps a character such as '&' within its field; the quantity is
    // an int and needs no encoding.
    return fmt::format(
        "request=rightsNew&brokerAccountId={0}&userid={1}&custid={0}&rightid={2}&share={3}&startdate={4}"
        "&sourceId=5",
        encoded, PercentEncode(userId), PercentEncode(rightId), quantity, PercentEncode(startDate));
}

std::string RightsRequests::CancelBody(const std::string& account, int requestId)
{
    return fmt::format("request=rightsCancel&brokerAccountId={}&id={}", PercentEncode(account), requestId);
}

TopicTablePtr RightsRequests::FindOrCreateTable(AccountData& data, const std::string& account)
{
    // The member pointer picks which of AccountData's lists is searched, and DeclareRightsList
    // supplies the columns that the ListCol positions index.
    return data.FindOrAddAccountTable(&AccountData::GetRightsListTables, account,
                                      TableSchemas::DeclareRightsList);
}

// Rows are stored as the lines are read, so a result of -1 can still leave the rows of earlier
// lines merged. An empty reply gives 1 and changes nothing.
int RightsRequests::MergeList(DataTable& table, const std::string& reply)
{
    AccountRequest::ParsedLines lines(reply);
    rapidjson::Document line;
    while (lines.Next(line))
    {
        // Must come before ArrayOf, which would give null for a line without content and so end
        // the merge with -1.
        if (AccountRequest::IsBlank(line))
            continue;
        const rapidjson::Value* items = ArrayOf(line, "items");
        if (items == nullptr)
            return -1;
        for (const rapidjson::Value& item : items->GetArray())
        {
            if (!item.IsObject())
                continue;
            const RequestItem request = ReadRequestItem(item);
            // Without this test all items lacking an id would fall on one row with the key 0.
            if (request.id > 0)
                StoreRequestItem(table, request);
        }
    }
    return 1;
}

int RightsRequests::ReadAvailable(const std::string& reply, DataTable& table)
{
    // LoadAvailable has already emptied the table before its transfer; doing it here too keeps the
    // result to this reply alone when the function is called directly or rows were added
    // meanwhile.
    table.Clear();
    AccountRequest::ParsedLines lines(reply);
    rapidjson::Document line;
    while (lines.Next(line))
    {
        if (AccountRequest::IsBlank(line))
            continue;
        // Tested ahead of ArrayOf because null would hide the difference: text that does not parse
        // ends the reading, while valid JSON without "actions" is merely passed over.
        if (line.HasParseError())
            return kAvailableNotJson;
        const rapidjson::Value* actions = ArrayOf(line, "actions");
        if (actions == nullptr)
            continue;
        for (const rapidjson::Value& item : actions->GetArray())
        {
            if (!item.IsObject())
                continue;
            const AvailableItem instrument = ReadAvailableItem(item);
            if (!instrument.rightId.empty())
                StoreAvailableItem(table, instrument);
        }
    }
    return 1;
}

std::string RightsRequests::ReadVerdict(const std::string& reply)
{
    // Stands when the loop ends before reading an object, as with an empty reply.
    std::string verdict = "Error";
    AccountRequest::ParsedLines lines(reply);
    rapidjson::Document line;
    while (lines.Next(line))
    {
        // Leaves the loop but keeps the verdict of an object line read before.
        if (line.HasParseError())
            break;
        if (!line.IsObject())
            continue;
        const auto msg = line.FindMember("msg");
        // Each object line replaces the verdict, also with "Error": {"msg":"OK"} followed by
        // {"id":3} gives "Error".
        verdict = msg != line.MemberEnd() && msg->value.IsString()
                      ? std::string(msg->value.GetString(), msg->value.GetStringLength())
                      : std::string("Error");
    }
    return verdict;
}

TopicTablePtr RightsRequests::LoadList(const Servers& servers, const Session& session, AccountData& data,
                                       const std::string& account, int* result, const std::atomic<bool>* stop,
                                       std::string* failure)
{
    // Taken before the transfer, so there is a table to return whatever happens next. It is not
    // emptied: after a failure the rows of earlier fetches remain.
    TopicTablePtr table = FindOrCreateTable(data, account);
    const HttpReply reply = AccountRequest::PostStatus(servers, session, ListBody(account), stop);
    std::string why = FetchFailure::Of(reply);
    // An empty `why` means the reply may be read. The case below is the other kind of failure: the
    // transfer went well but MergeList refused the body.
    const int read = why.empty() ? MergeList(table->Table, reply.body) : -1;
    if (why.empty() && read < 0)
        why = FetchFailure::Unreadable();
    if (result != nullptr)
        *result = read;
    // On success this writes an empty text, so a reason left from an earlier call does not
    // survive.
    if (failure != nullptr)
        *failure = std::move(why);
    return table;
}

int RightsRequests::LoadAvailable(const Servers& servers, const Session& session, DataTable& table,
                                  const std::string& account, const std::atomic<bool>* stop,
                                  std::string* failure)
{
    // Done before the blocking transfer, so rows of an earlier fetch are not shown while waiting.
    table.Clear();
    const HttpReply reply = AccountRequest::PostStatus(servers, session, AvailableBody(account), stop);
    std::string why = FetchFailure::Of(reply);
    // A reply that may not be read gives the same 255 as unreadable text; `why` is then already
    // set and is not replaced below.
    const int read = why.empty() ? ReadAvailable(reply.body, table) : kAvailableNotJson;
    if (why.empty() && read == kAvailableNotJson)
        why = FetchFailure::Unreadable();
    if (failure != nullptr)
        *failure = std::move(why);
    return read;
}
