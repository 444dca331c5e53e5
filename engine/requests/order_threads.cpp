/*
 * Turns order, amendment and withdrawal values into request bodies, then sends them on a worker
 * and records the outcome. Each SetOrder runs while its request is idle and fills the body, plus
 * the URL and log words for the kinds that own them, so Run works from stored members and never
 * from the caller's arguments. Withdrawals and amendments share one form-post path, held GTC and
 * trailing orders share a JSON path through heldorder_thread::Prepare, and ETF orders share an
 * unlogged form path. Held and ETF runs also copy their reply into a shared Replies before they
 * finish.
 */
#include "engine/requests/order_threads.h"
#include "engine/servers/ServerSettings.h"
#include "platform/ExchangeClock.h"

#include <chrono>
#include <ctime>
#include <random>
#include <utility>

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace
{
/// The compact JSON writer of the held orders' bodies.
class OrderJson
{
public:
    // Opens the root object that only Take closes, so every key added in between lands in one flat
    // object, in the order of the calls.
    OrderJson() : m_Writer(m_Buffer) { m_Writer.StartObject(); }

    // The writer escapes quotes, backslashes and control characters, so a value such as a"b goes
    // out as a\"b and cannot end its string early. The explicit length keeps a NUL inside the
    // value from cutting it short.
    OrderJson& Text(const char* key, const std::string& value)
    {
        m_Writer.Key(key);
        m_Writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
        return *this;
    }
    // One-byte codes widen to int on the way in, so a command of 1 is written as the number 1 and
    // not as a character.
    OrderJson& Int(const char* key, int value)
    {
        m_Writer.Key(key);
        m_Writer.Int(value);
        return *this;
    }
    // Keeps a value above 2147483647 positive, which Int could not.
    OrderJson& Uint(const char* key, unsigned int value)
    {
        m_Writer.Key(key);
        m_Writer.Uint(value);
        return *this;
    }
    OrderJson& Int64(const char* key, std::int64_t value)
    {
        m_Writer.Key(key);
        m_Writer.Int64(value);
        return *this;
    }
    // Call it once and last: it closes the root object, and nothing may be added afterwards. The
    // result is a copy, so it outlives the buffer.
    std::string Take()
    {
        m_Writer.EndObject();
        return std::string(m_Buffer.GetString(), m_Buffer.GetSize());
    }

private:
    // Must stay declared before m_Writer: members are built in declaration order, and the writer
    // is constructed on this buffer and writes into it.
    rapidjson::StringBuffer m_Buffer;
    rapidjson::Writer<rapidjson::StringBuffer> m_Writer;
};

/// The source code of this terminal's orders.
constexpr int kOrderSource = 5;

/// The keys a new held order starts with.
void NewOrderHead(OrderJson& json, const std::string& account, const std::string& pin, std::uint8_t command)
{
    // The account goes out twice in a new order: as "Id" here and as "AccountId" in NewOrderTail.
    json.Text("Id", account).Text("PIN", pin).Int("Command", command).Int("Source", kOrderSource);
}

/// The keys a new held order ends with.
std::string NewOrderTail(OrderJson& json, const std::string& market, const std::string& stockCode,
                         const std::string& account, const std::string& userId, const std::string& localIp)
{
    // Ends with Take, so a kind's own keys must be added between NewOrderHead and this call. A new
    // order always sends an empty "Reference".
    return json.Text("Market", market)
        .Text("StockCode", stockCode)
        .Text("AccountId", account)
        .Text("InputUserId", userId)
        .Text("Reference", "")
        .Text("ClientIP", localIp)
        .Take();
}

/// The keys of a held-order withdrawal, its order's id under `idKey`.
std::string CancelBody(const char* idKey, const std::string& account, const std::string& pin,
                       const std::string& id, const std::string& userId, const std::string& reference,
                       const std::string& localIp)
{
    // The temporary writer lives until the end of this full expression, so the chained references
    // stay valid and Take's copy is what leaves the function.
    return OrderJson()
        .Text("Id", account)
        .Text("PIN", pin)
        .Int("Source", kOrderSource)
        .Text(idKey, id)
        .Text("InputUserId", userId)
        .Text("Reference", reference)
        .Text("ClientIP", localIp)
        .Take();
}
} // namespace

namespace thread_wrapper
{
// Keeps the raw texts, not their percent-encoded forms, so the log line shows the values as the
// caller gave them.
void orderform_thread::StoreOrder(const std::string& account, const std::string& source,
                                  const std::string& command, const std::string& price,
                                  const std::string& stockCode, const std::string& boardCode,
                                  const std::string& orderId, const std::string& jsxId)
{
    m_Account = account;
    m_Source = source;
    m_Command = command;
    m_Price = price;
    m_StockCode = stockCode;
    m_BoardCode = boardCode;
    m_OrderId = orderId;
    m_JsxId = jsxId;
}

void orderform_thread::Run()
{
    // The source is stored but not logged. An empty field still keeps its place, leaving two
    // blanks in a row, so the later fields do not shift.
    RunLogged(HttpMethod::FormPost, m_LogFolder,
              fmt::format("{} {} {} {} {} {} {} {}", m_Kind, m_Account, m_Command, m_Price, m_StockCode,
                          m_BoardCode, m_OrderId, m_JsxId));
}

void orderform_thread::OnFailure(const std::string& error)
{
    FailLogged(m_LogFolder, error);
}

// The request name travels in the form body, not in the URL. Encoding each value before it is
// placed keeps an & or = inside one from starting a new field: A&B is sent as A%26B.
void withdraworderthread::SetOrder(const std::string& account, const std::string& source,
                                   const std::string& command, const std::string& price,
                                   const std::string& stockCode, const std::string& boardCode,
                                   const std::string& orderId, const std::string& jsxId)
{
    StoreOrder(account, source, command, price, stockCode, boardCode, orderId, jsxId);
    m_PostFields = fmt::format(
        "request=orderWithdraw&brokerAccountId={}&source={}&command={}&price={}&stockCode={}&boardCode={}"
        "&orderId={}&jsxId={}",
        PercentEncode(account), PercentEncode(source), PercentEncode(command), PercentEncode(price),
        PercentEncode(stockCode), PercentEncode(boardCode), PercentEncode(orderId), PercentEncode(jsxId));
}

// StoreOrder has no place for the expiry and the volume, so they exist only in the body and are
// gone once the run has wiped it.
void amendorderthread::SetOrder(const std::string& account, const std::string& source,
                                const std::string& command, const std::string& expiry,
                                const std::string& price, const std::string& volume,
                                const std::string& stockCode, const std::string& boardCode,
                                const std::string& orderId, const std::string& jsxId)
{
    StoreOrder(account, source, command, price, stockCode, boardCode, orderId, jsxId);
    m_PostFields = fmt::format(
        "request=orderAmend&brokerAccountId={}&source={}&command={}&expiry={}&price={}&volume={}&stockCode={}"
        "&boardCode={}&orderId={}&jsxId={}",
        PercentEncode(account), PercentEncode(source), PercentEncode(command), PercentEncode(expiry),
        PercentEncode(price), PercentEncode(volume), PercentEncode(stockCode), PercentEncode(boardCode),
        PercentEncode(orderId), PercentEncode(jsxId));
}

void advancedorderthread::SetOrder(const ServerSettings& servers, const std::string& account,
                                   std::uint8_t command, std::uint8_t expiry, int price,
                                   std::int64_t volumeInLot, const std::string& stockCode,
                                   const std::string& boardCode, std::uint8_t autoBuySell,
                                   int autoBuySellPriceFrac)
{
    m_Account = account;
    // Equals kOrderSource but is a literal of its own, so changing one leaves the other as it was.
    m_Source = 5;
    m_Command = command;
    m_Expiry = expiry;
    m_Price = price;
    m_VolumeInLot = volumeInLot;
    m_StockCode = stockCode;
    m_BoardCode = boardCode;
    m_AutoBuySell = autoBuySell;
    m_AutoBuySellPriceFrac = autoBuySellPriceFrac;

    // Written from the members just stored, so the body and the line that Run logs describe the
    // same order.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("source");
    json.Int(m_Source);
    json.Key("command");
    json.Int(m_Command);
    json.Key("expiry");
    json.Int(m_Expiry);
    // The four split settings are constants: a count of 1 with the other three at 0, whatever the
    // caller passes.
    json.Key("randomizeSplit");
    json.Int(0);
    json.Key("numberOfSplit");
    json.Int(1);
    json.Key("enableSplitPriceStep");
    json.Int(0);
    json.Key("splitPriceStep");
    json.Int(0);
    json.Key("isEnabledAutoBuySell");
    json.Int(m_AutoBuySell);
    json.Key("autoBuySellPriceFrac");
    json.Int(m_AutoBuySellPriceFrac);
    json.Key("price");
    json.Int(m_Price);
    json.Key("volumeInLot");
    json.Int64(m_VolumeInLot);
    json.Key("stockCode");
    json.String(m_StockCode.c_str(), static_cast<rapidjson::SizeType>(m_StockCode.size()));
    json.Key("boardCode");
    json.String(m_BoardCode.c_str(), static_cast<rapidjson::SizeType>(m_BoardCode.size()));
    json.EndObject();
    m_PostFields.assign(buffer.GetString(), buffer.GetSize());
    // Only the account comes from outside and needs encoding; the request name is fixed text.
    m_Url = servers.SecureUrl(servers.m_OrderURL) +
            "?request=orderAdvanced&brokerAccountId=" + PercentEncode(account);
}

void advancedorderthread::Run()
{
    // Each value is followed by a blank, the last one too.
    RunLogged(HttpMethod::JsonPost, m_LogFolder,
              fmt::format("AdvancedOrder {} {} {} {} {} {} {} ", m_Account, static_cast<int>(m_Command),
                          static_cast<int>(m_Expiry), m_Price, m_VolumeInLot, m_StockCode, m_BoardCode));
}

void advancedorderthread::OnFailure(const std::string& error)
{
    FailLogged(m_LogFolder, error);
}

// `request` goes into the URL as it is, so it must hold only characters that need no encoding; the
// callers pass literals. The server's name is read now, so a later change of settings does not
// alter the line of an order already prepared.
void heldorder_thread::Prepare(const ServerSettings& servers, const char* request, const std::string& account,
                               std::string body, const std::string& words, std::time_t started)
{
    m_Url = servers.SecureUrl(servers.m_OrderURL) + "?request=" + request +
            "&brokerAccountId=" + PercentEncode(account);
    m_PostFields = std::move(body);
    m_Line = fmt::format("Srv {} Acc {}: {}", servers.m_Server, account, words);
    // Assigned on each call, so an object used again without a time falls back to 0 and does not
    // keep the stamp of its previous order.
    m_Started = started;
}

void heldorder_thread::Run()
{
    // The clock is read before the transfer begins, so the line carries the start time and not the
    // time of the reply.
    TransferLogged(HttpMethod::JsonPost, m_LogFolder, m_Line,
                   m_Started != 0 ? m_Started : std::time(nullptr));
    // Comes before Finish, so whoever sees the run as done already finds the reply in m_Replies.
    StoreReply();
    Finish();
}

void heldorder_thread::OnFailure(const std::string& error)
{
    // Goes first, because StoreReply passes on whatever m_Response holds at that moment.
    FailLogged(m_LogFolder, error);
    StoreReply();
}

void heldorder_thread::StoreReply()
{
    // New orders and withdrawals of one family use the same kind, so a GTC withdrawal's reply
    // replaces that of an earlier new GTC order.
    if (m_Replies != nullptr)
        m_Replies->Set(m_Kind, m_Response);
}

void newgtcorderthread::SetOrder(const ServerSettings& servers, const std::string& userId,
                                 const std::string& localIp, const GtcOrder& order)
{
    OrderJson json;
    // Four keys here, eight below and six from the tail make up the 18 of a GTC order.
    NewOrderHead(json, order.account, order.pin, order.command);
    json.Int("Expiry", order.expiry)
        .Int("SessionId", order.sessionId)
        .Uint("Price", order.price)
        .Int64("Volume", order.volume)
        .Int("AutoBS", order.autoBS)
        .Int("AutoPriceFraction", order.autoPriceFraction)
        .Int("EffectiveDate", order.effectiveDate)
        .Int("DueDate", order.dueDate);
    // Closes the body before the log words are built. Those words are listed field by field, which
    // is what keeps the PIN out of the log; keep it so when adding one.
    std::string body = NewOrderTail(json, order.market, order.stockCode, order.account, userId, localIp);
    // The one-byte codes as numbers; an empty note still leaves its blank.
    Prepare(servers, "newGTCOrder", order.account, std::move(body),
            fmt::format("GTCOrder {} {} {} {} {} {} {}", static_cast<unsigned>(order.command),
                        static_cast<unsigned>(order.expiry), order.price, order.volume, order.stockCode,
                        order.market, order.logNote));
}

std::string cancelgtcorderthread::Reference(std::time_t when, int random)
{
    // The exchange's date and time, whatever zone the computer is set to.
    const std::time_t exchange =
        std::chrono::system_clock::to_time_t(ExchangeWallClock(std::chrono::system_clock::from_time_t(when)));
    // The shift to the exchange's zone is already in `exchange`, so it is split up with gmtime_r;
    // localtime_r would add the computer's own zone on top. For 20:04:09 UTC on 5 March 2024 the
    // shifted time is 03:04:09 on 6 March, and with 42 as the number the result is
    // 2024030603040942.
    std::tm wall{};
    gmtime_r(&exchange, &wall);
    // The stamp takes 14 characters and a NUL, well within 32. strftime returns the length without
    // the NUL, which is the count used for the string.
    char stamp[32] = {};
    const std::size_t length = std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &wall);
    return std::string(stamp, length) + std::to_string(random);
}

int cancelgtcorderthread::DrawReferenceNumber()
{
    // Seeded once per thread and then kept, so threads share no generator and need no lock. Both
    // ends of the range can be drawn, which gives 32768 values.
    thread_local std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 32767)(generator);
}

void cancelgtcorderthread::SetOrder(const ServerSettings& servers, const std::string& userId,
                                    const std::string& localIp, const std::string& account,
                                    const std::string& pin, const std::string& gtcId)
{
    // Read once and used for both the reference and the log stamp, so the two cannot differ by a
    // second. m_Clock and m_Random must hold a function; calling an empty std::function throws.
    const std::time_t now = m_Clock();
    m_Reference = Reference(now, m_Random());
    Prepare(servers, "cancelGTCOrder", account,
            CancelBody("GTCId", account, pin, gtcId, userId, m_Reference, localIp),
            fmt::format("GTC Withdraw {} {}", gtcId, m_Reference), now);
}

void newtrailingorderthread::SetOrder(const ServerSettings& servers, const std::string& userId,
                                      const std::string& localIp, const TrailingOrder& order)
{
    OrderJson json;
    NewOrderHead(json, order.account, order.pin, order.command);
    // The nine keys of this kind, between the head's four and the tail's six. The bool is turned
    // into 1 or 0 because the body carries this flag as a number, not as true or false.
    json.Int("ExecPriceType", order.execPriceType)
        .Int64("Volume", order.volume)
        .Int("DropPrice", order.dropPrice)
        .Int("TrailingStep", order.trailingStep)
        .Int("isEnabledAutoBuySell", order.autoBuySell ? 1 : 0)
        .Int("AutoPriceFraction", order.autoPriceFraction)
        .Int("EffectiveDate", order.effectiveDate)
        .Int("DueDate", order.dueDate)
        .Int("PriceType", order.priceType);
    std::string body = NewOrderTail(json, order.market, order.stockCode, order.account, userId, localIp);
    Prepare(servers, "newTrailingOrder", order.account, std::move(body),
            fmt::format("TrailingOrder {} {} {} {} {} {} {} {}", static_cast<unsigned>(order.command),
                        static_cast<unsigned>(order.execPriceType), order.volume, order.dropPrice,
                        order.trailingStep, static_cast<unsigned>(order.priceType), order.stockCode,
                        order.market));
}

void canceltrailingorderthread::SetOrder(const ServerSettings& servers, const std::string& userId,
                                         const std::string& localIp, const std::string& account,
                                         const std::string& pin, const std::string& orderId)
{
    // Passes no start time, so the log line is stamped when the run begins, unlike a GTC
    // withdrawal, whose stamp is fixed in SetOrder.
    Prepare(servers, "cancelTrailingOrder", account,
            CancelBody("OrderId", account, pin, orderId, userId, "", localIp),
            fmt::format("TrailingOrder Withdraw {} ", orderId));
}

// Takes the finished form text; the callers must have encoded each value already, as nothing is
// encoded here.
void etforder_thread::Prepare(const ServerSettings& servers, std::string body)
{
    m_Url = servers.SecureUrl(servers.m_OrderURL);
    m_PostFields = std::move(body);
}

void etforder_thread::Run()
{
    // Once the body may have left, only the reply tells what became of the order.
    Publish(Transfer(HttpMethod::FormPost, false), 0);
    // Stored before Finish, as for the held orders. Both ETF requests write to the same kind, so a
    // cancel's reply replaces that of an earlier order.
    if (m_Replies != nullptr)
        m_Replies->Set(Replies::EtfOrder, m_Response);
    Finish();
}

void etforder_thread::OnFailure(const std::string& error)
{
    // Code and text are set here by hand because this kind keeps no log and so does not go through
    // FailLogged. The error text then reaches m_Replies in place of a reply.
    m_Code = 0;
    m_Response = error;
    if (m_Replies != nullptr)
        m_Replies->Set(Replies::EtfOrder, m_Response);
}

void etfneworderthread::SetOrder(const ServerSettings& servers, const std::string& account,
                                 const std::string& source, const std::string& command,
                                 const std::string& navLimit, const std::string& creation,
                                 const std::string& etfCode)
{
    // Kept in a member so the owner can still read the refId after the run has wiped the body. It
    // has the same form as a GTC withdrawal's reference, in the exchange's time.
    m_RefId = cancelgtcorderthread::Reference(m_Clock(), m_Random());
    Prepare(servers, fmt::format("request=etfNewOrder&brokerAccountId={}&source={}&command={}&etfCode={}"
                                 "&navLimit={}&creation={}&refId={}",
                                 PercentEncode(account), PercentEncode(source), PercentEncode(command),
                                 PercentEncode(etfCode), PercentEncode(navLimit), PercentEncode(creation),
                                 PercentEncode(m_RefId)));
}

void etfcancelorderthread::SetOrder(const ServerSettings& servers, const std::string& account,
                                    const std::string& source, const std::string& etfOrderId)
{
    // Identifies the order by its id alone and draws no refId, so it needs neither a clock nor a
    // random number.
    Prepare(servers, fmt::format("request=etfCancelOrder&brokerAccountId={}&source={}&etfOrderId={}",
                                 PercentEncode(account), PercentEncode(source), PercentEncode(etfOrderId)));
}

} // namespace thread_wrapper
