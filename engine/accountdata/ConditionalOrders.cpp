// Conditional orders. The list is read whole before the table is touched,
// then the table is emptied and refilled in one hold of its lock: two
// refills at once, or a reader between the clear and the last row, never
// see a mixture. A command succeeds only on the server's own "1": a failed
// transfer's error text or an error page may hold the digit too.
#include "engine/accountdata/ConditionalOrders.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "engine/accountdata/AccountData.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "tables/DataTable.h"
#include "transport/HttpTransport.h"
#include "transport/ReplyLines.h"

namespace
{
namespace ConditionalCol = ConditionalOrderColumn;

// ReadRow reads up to index 15, so a line needs 16 elements before it may be passed there.
constexpr int kConditionalLineElements = 16;
constexpr int kRed = 0x0000FF;   // 0x00BBGGRR
constexpr int kGreen = 0x00FF00; // 0x00BBGGRR

/// The digit at `position`, or -1 past the end or for another character.
int DigitAt(const std::string& code, std::size_t position)
{
    // The length is tested first, so a code that is too short gives -1 and is never indexed past
    // its end.
    if (position >= code.size() || code[position] < '0' || code[position] > '9')
        return -1;
    return code[position] - '0';
}

/// True when every position below `count` holds a digit.
bool DigitsUpTo(const std::string& code, std::size_t count)
{
    // With `count` 4, "0011" passes, while "001" fails for its missing fourth position and "0x11"
    // for its letter.
    for (std::size_t position = 0; position < count; ++position)
    {
        if (DigitAt(code, position) < 0)
            return false;
    }
    return true;
}

// Names the price that a price condition watches, from the second digit of the code. An unknown
// digit gives "", so the text loses this part but is still built.
const char* PriceReference(int digit)
{
    switch (digit)
    {
    case 0:
        return "Last Done Price";
    case 1:
        return "Best Bid Price";
    case 2:
        return "Best Offer Price";
    default:
        return "";
    }
}

// The price part passes `equalAllowed` as true and the volume part as false, so digit 2 reads " =
// " for a price and nothing for a volume.
const char* Comparison(int digit, bool equalAllowed)
{
    switch (digit)
    {
    case 0:
        return " >= ";
    case 1:
        return " <= ";
    case 2:
        return equalAllowed ? " = " : "";
    default:
        return "";
    }
}

// Takes the fifth digit of the code, which is consulted only when the fourth one is 1.
const char* VolumeReference(int digit)
{
    switch (digit)
    {
    case 0:
        return "Best Bid Volume";
    case 1:
        return "Best Offer Volume";
    default:
        return "";
    }
}

// Gives the price words of a time condition from the second digit of its code. Digit 0 is the
// order's own price as text; 1 to 3 name a quote that depends on the side, so digit 1 gives "Best
// Bid Price" for a "Buy" and "Best Offer Price" otherwise.
std::string ExecutionPrice(int digit, const std::string& priceText, const std::string& side)
{
    // The bid text goes to a sell at one level below and to a buy at two.
    switch (digit)
    {
    case 0:
        return priceText;
    case 1:
        return side == "Buy" ? "Best Bid Price" : "Best Offer Price";
    case 2:
        return side == "Sell" ? "1 Level Below Best Bid Price" : "1 Level Below Best Offer Price";
    case 3:
        return side == "Buy" ? "2 Level Below Best Bid Price" : "2 Level Below Best Offer Price";
    default:
        return "";
    }
}

// The index must lie inside the array, since RapidJSON only asserts on it; ProcessCondorderList
// checks the size before any row is read.
const rapidjson::Value& At(const rapidjson::Value& line, int index)
{
    return line[static_cast<rapidjson::SizeType>(index)];
}

// A cell that is not a string gives "" instead of an assertion, so one odd cell does not cost the
// whole row. The comparisons in ReadRow then take their "otherwise" branch.
std::string TextAt(const rapidjson::Value& line, int index)
{
    const rapidjson::Value& value = At(line, index);
    return value.IsString() ? std::string(value.GetString(), value.GetStringLength()) : std::string();
}

/// A number within int's range, truncated toward zero; 0 for anything else.
int IntAt(const rapidjson::Value& line, int index)
{
    const rapidjson::Value& value = At(line, index);
    if (value.IsInt())
        return value.GetInt();
    // The limits lie one beyond int's own and are excluded, because truncation comes after the
    // test: 2147483647.9 becomes 2147483647, while 2147483648.0 is refused. Converting a double
    // outside int's range would be undefined.
    if (value.IsDouble() && value.GetDouble() > INT_MIN - 1.0 && value.GetDouble() < INT_MAX + 1.0)
        return static_cast<int>(value.GetDouble());
    return 0;
}

/// One conditional order as the list holds it.
struct ListRow
{
    int id = 0;
    std::string created;
    std::string executed;
    std::string stock;
    std::string board;
    std::string side;
    int price = 0;
    int volume = 0;
    std::string condition;
    int priceCondition = 0;
    int volumeCondition = 0;
    // Held with hour 24 already rewritten to 00, so the cell and the description show the same
    // time.
    std::string timeCondition;
    std::string status;
    std::string refId;
    bool active = false;
    // Not sent by the server: BuildConditionText makes it from the fields above.
    std::string description;
};

// Maps fixed positions of the array to fields; element 3 is not read. The line must already have
// passed the size check. A cell of the wrong type falls back to "" or 0 and does not refuse the
// row.
ListRow ReadRow(const rapidjson::Value& line)
{
    ListRow row;
    row.id = IntAt(line, 0);
    row.created = TextAt(line, 1);
    row.executed = TextAt(line, 2);
    row.stock = TextAt(line, 4);
    row.board = TextAt(line, 5);
    row.volume = IntAt(line, 6);
    row.price = IntAt(line, 7);
    // Only the string "0" makes a buy; anything else, an unreadable cell included, becomes "Sell".
    // The words chosen here are what StoreRow and ExecutionPrice compare with, so they must be
    // spelled the same there.
    row.side = TextAt(line, 8) == "0" ? "Buy" : "Sell";
    row.condition = TextAt(line, 9);
    row.priceCondition = IntAt(line, 10);
    row.volumeCondition = IntAt(line, 11);
    row.status = TextAt(line, 12);
    row.refId = TextAt(line, 13);
    row.active = TextAt(line, 14) == "1";
    row.timeCondition = TextAt(line, 15);
    // The server writes midnight as hour 24.
    if (const std::size_t hour = row.timeCondition.find(" 24:"); hour != std::string::npos)
        row.timeCondition.replace(hour, 4, " 00:");
    // Built last, because it needs the rewritten time and the side's word. The numbers are turned
    // back into text, so the description shows the same truncated values as the cells.
    row.description = ConditionalOrders::BuildConditionText(
        row.condition, std::to_string(row.priceCondition), std::to_string(row.volumeCondition),
        row.timeCondition, std::to_string(row.price), row.side);
    return row;
}

// The caller must hold the table's lock, since the cells are filled through a pointer between
// BeginRow and CommitRow.
void StoreRow(DataTable& table, const ListRow& row)
{
    DataRow* cells = table.BeginRow();
    cells->SetInt(ConditionalCol::Id, row.id);
    cells->SetString(ConditionalCol::TimeCreated, row.created);
    cells->SetString(ConditionalCol::TimeExecuted, row.executed);
    cells->SetString(ConditionalCol::Stock, row.stock);
    cells->SetString(ConditionalCol::Board, row.board);
    cells->SetString(ConditionalCol::BuySell, row.side);
    cells->SetTextColour(ConditionalCol::BuySell, row.side == "Buy" ? kRed : kGreen);
    cells->SetInt(ConditionalCol::Price, row.price);
    cells->SetInt(ConditionalCol::Volume, row.volume);
    cells->SetString(ConditionalCol::Condition, row.condition);
    cells->SetInt(ConditionalCol::PriceCondition, row.priceCondition);
    cells->SetInt(ConditionalCol::VolumeCondition, row.volumeCondition);
    cells->SetString(ConditionalCol::TimeCondition, row.timeCondition);
    cells->SetString(ConditionalCol::Status, row.status);
    // Only the exact text "Not Executed" is green; every other status, an empty one included, is
    // red.
    cells->SetTextColour(ConditionalCol::Status, row.status == "Not Executed" ? kGreen : kRed);
    cells->SetString(ConditionalCol::RefId, row.refId);
    cells->SetBool(ConditionalCol::Active, row.active);
    cells->SetString(ConditionalCol::Description, row.description);
    // No element of the line feeds this cell, so each refill puts it back to false.
    cells->SetBool(ConditionalCol::Check, false);
    table.CommitRow();
}

// `path` selects which ServerSettings member to post to: the list uses m_StatusURL and the three
// commands use m_OrderURL.
HttpReply Post(const Servers& config, const Session& session, std::string ServerSettings::*path,
               const std::string& body, const std::atomic<bool>* stop)
{
    // One copy of the settings supplies both the path and the URL built around it, so a change of
    // servers meanwhile cannot mix the two.
    const ServerSettings servers = config.Get();
    return HttpPost(servers.SecureUrl(servers.*path), body, session.GetCookies(), config.GetTransfer(), stop);
}

// Adds a leading "&", so `body` must already hold its first field. The value is encoded, so a "&"
// inside it becomes "%26" and cannot start a field of its own; `name` goes in as it is.
void Append(std::string& body, const char* name, const std::string& value)
{
    body.append("&").append(name).append("=").append(PercentEncode(value));
}
} // namespace

std::string ConditionalOrders::ViewBody(const std::string& account)
{
    return "request=viewOrderConditional&brokerAccountId=" + PercentEncode(account);
}

std::string ConditionalOrders::OrderBody(const NewOrder& order)
{
    // The values are sent as the caller wrote them, without a check. An empty one still sends its
    // field, as in "&expDate=".
    std::string body = "request=orderConditional&brokerAccountId=" + PercentEncode(order.account);
    Append(body, "stockCode", order.stockCode);
    Append(body, "boardCode", order.boardCode);
    Append(body, "volume", order.volume);
    Append(body, "price", order.price);
    Append(body, "BS", order.bs);
    Append(body, "condition", order.condition);
    Append(body, "priceCondition", order.priceCondition);
    Append(body, "volCondition", order.volCondition);
    Append(body, "timeCondition", order.timeCondition);
    Append(body, "status", order.status);
    Append(body, "active", order.active);
    Append(body, "expDate", order.expDate);
    return body;
}

std::string ConditionalOrders::SetActiveBody(const std::string& account, const std::string& id,
                                             const std::string& active)
{
    std::string body = "request=setActiveConditional&brokerAccountId=" + PercentEncode(account);
    Append(body, "id", id);
    Append(body, "active", active);
    return body;
}

std::string ConditionalOrders::DeleteBody(const std::string& account, const std::string& id)
{
    std::string body = "request=deleteConditional&brokerAccountId=" + PercentEncode(account);
    Append(body, "id", id);
    return body;
}

// The first digit of `condition` picks the form: 0 watches a price, 1 waits for a time. With
// "000111", price 5000 and volume 200 the text is "Last Done Price >= 5000 AND Best Offer Volume
// <= 200". With "10", time 09:30:00, side "Buy" and price 5000 it is "At 09:30:00 Buy price 5000".
std::string ConditionalOrders::BuildConditionText(const std::string& condition,
                                                  const std::string& priceConditionText,
                                                  const std::string& volConditionText,
                                                  const std::string& timeCondition,
                                                  const std::string& priceText, const std::string& side)
{
    const int kind = DigitAt(condition, 0);
    if (kind == 1)
    {
        // A time condition needs two digits, the second one for ExecutionPrice.
        if (!DigitsUpTo(condition, 2))
            return {};
        return "At " + timeCondition + " " + side + " price " +
               ExecutionPrice(DigitAt(condition, 1), priceText, side);
    }
    // Any other first digit, or a price condition with fewer than four leading digits, gives an
    // empty text rather than half a sentence.
    if (kind != 0 || !DigitsUpTo(condition, 4))
        return {};
    // The fourth digit switches the volume part on, and only then are the fifth and sixth
    // required: "0000" is complete, while "0001" gives an empty text.
    const bool volume = DigitAt(condition, 3) == 1;
    if (volume && !DigitsUpTo(condition, 6))
        return {};
    std::string text = PriceReference(DigitAt(condition, 1));
    text.append(Comparison(DigitAt(condition, 2), true)).append(priceConditionText);
    if (volume)
    {
        text.append(" AND ")
            .append(VolumeReference(DigitAt(condition, 4)))
            .append(Comparison(DigitAt(condition, 5), false))
            .append(volConditionText);
    }
    return text;
}

// Replaces the table's rows with those of the reply, and gives 1 when every line parsed or -1 when
// one did not.
int ConditionalOrders::ProcessCondorderList(DataTable& table, const std::string& reply)
{
    std::vector<ListRow> rows;
    int result = 1;
    ReplyLines lines(reply);
    for (std::string_view text; lines.Next(text);)
    {
        rapidjson::Document line;
        line.Parse(text.data(), text.size());
        // Reading stops here, but the rows gathered so far still replace the table's contents
        // below; the -1 tells the caller that the list is cut short.
        if (line.HasParseError())
        {
            result = -1;
            break;
        }
        // Valid JSON that is no array, or is too short, is skipped and leaves the result at 1.
        if (line.IsArray() && line.Size() >= kConditionalLineElements)
            rows.push_back(ReadRow(line));
    }

    // Taken only after the parsing, so other threads wait for the refill alone.
    DataTable::ScopedLock lock(table);
    table.Clear();
    for (const ListRow& row : rows)
    {
        // The first row with an id is kept and later ones are dropped, as the table is keyed by
        // it. Ids that could not be read are all 0, so at most one such row gets in.
        if (table.FindRowByInt(row.id) == nullptr)
            StoreRow(table, row);
    }
    return result;
}

// The tests run from the outside in: the transfer, then the status, then the body, since a later
// one means nothing until the earlier has passed. A refusal carries the transfer's error, the
// status as in "HTTP 500", or the start of the server's own text.
ConditionalOrders::CommandOutcome ConditionalOrders::ReadCommandOutcome(const HttpReply& reply)
{
    constexpr std::size_t kLongestText = 160;
    if (!reply.completed)
        return {-1, reply.error};
    if (reply.status != 200)
        return {-1, "HTTP " + std::to_string(reply.status)};
    // A session-expired page or an error code may hold a "1" too: only the
    // server's own acceptance counts.
    std::string_view body = reply.body;
    // Trailing line ends are dropped so that "1" with a line break still counts, while "10" or "1
    // " stays a refusal.
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
        body.remove_suffix(1);
    if (body == "1")
        return {1, {}};
    // Without a line end find_first_of gives npos, so the minimum is 160 and substr stops at the
    // end of a shorter text. An empty body gives an empty reason.
    const std::string_view firstLine = body.substr(0, std::min(body.find_first_of("\r\n"), kLongestText));
    return {-1, std::string(firstLine)};
}

int ConditionalOrders::ReadCommandReply(const HttpReply& reply)
{
    return ReadCommandOutcome(reply).result;
}

int ConditionalOrders::ViewOrderConditional(const Servers& servers, const Session& session, AccountData& data,
                                            const std::string& account, const std::atomic<bool>* stop)
{
    const HttpReply reply = Post(servers, session, &ServerSettings::m_StatusURL, ViewBody(account), stop);
    if (!reply.completed || reply.status != 200)
    {
        // The rows may belong to an account viewed before, so a failed fetch leaves an empty list
        // and not theirs.
        data.GetConditionalOrderTable().Clear();
        return -1;
    }
    // This can give -1 as well, but then with the rows before the unreadable line in the table, so
    // -1 alone does not mean an empty list.
    return ProcessCondorderList(data.GetConditionalOrderTable(), reply.body);
}

ConditionalOrders::CommandOutcome ConditionalOrders::OrderConditional(const Servers& servers,
                                                                      const Session& session,
                                                                      const NewOrder& order,
                                                                      const std::atomic<bool>* stop)
{
    // A -1 says only that no acceptance was read. A transfer that broke off after sending may
    // still have reached the server, so fetch the list again before repeating an order.
    return ReadCommandOutcome(Post(servers, session, &ServerSettings::m_OrderURL, OrderBody(order), stop));
}

ConditionalOrders::CommandOutcome
ConditionalOrders::SetActiveConditional(const Servers& servers, const Session& session,
                                        const std::string& account, const std::string& id,
                                        const std::string& active, const std::atomic<bool>* stop)
{
    // The commands do not touch the table: a changed active state shows only after the next
    // ViewOrderConditional.
    return ReadCommandOutcome(
        Post(servers, session, &ServerSettings::m_OrderURL, SetActiveBody(account, id, active), stop));
}

ConditionalOrders::CommandOutcome ConditionalOrders::DeleteConditional(const Servers& servers,
                                                                       const Session& session,
                                                                       const std::string& account,
                                                                       const std::string& id,
                                                                       const std::atomic<bool>* stop)
{
    // Likewise, the deleted order's row stays in the table until the list is fetched again.
    return ReadCommandOutcome(
        Post(servers, session, &ServerSettings::m_OrderURL, DeleteBody(account, id), stop));
}
