#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/requests/Replies.h"
#include "engine/servers/ServerSettings.h"
#include "transport/DailyRequestLog.h"
#include "transport/thread_request.h"

/// The order commands of the session. Each run appends one line to the daily
/// request log: "[start time] " + the kind's line after a reply (whatever its
/// status), or only the error text after a failed transfer or a body that
/// threw. After a failure m_Code is 0, not 1.
///
/// A started order is never cut short (OutlivesOwner): the server may already
/// hold it, and only the reply tells the log what became of it. Cancel() does
/// not stop it, and an owner that goes while it runs hands it to
/// RequestJoiner, where it ends within its transfer time-out.
///
/// The owner copies the session's cookie lines into m_Cookies, calls SetOrder
/// (and, for withdraw and amend, sets m_Url to the order path) while the
/// request is idle, then Start()s it. The run wipes the body; the order's
/// fields stay.
namespace thread_wrapper
{

/// What withdraw and amend share: the eight texts they keep for their log
/// line, in this order, and a form POST logged as the kind's name followed by
/// the account, command, price, stock, board, order id and JSX order id.
class orderform_thread : public postrequest_thread
{
public:
    bool OutlivesOwner() const override { return true; }

    std::string m_Account;
    std::string m_Source;
    std::string m_Command;
    std::string m_Price;
    std::string m_StockCode;
    std::string m_BoardCode;
    std::string m_OrderId;
    std::string m_JsxId;
    /// Where the daily log goes; the constructor takes DailyRequestLog::DefaultFolder().
    std::filesystem::path m_LogFolder = DailyRequestLog::DefaultFolder();

protected:
    explicit orderform_thread(const char* kind) : m_Kind(kind) {}

    void StoreOrder(const std::string& account, const std::string& source, const std::string& command,
                    const std::string& price, const std::string& stockCode, const std::string& boardCode,
                    const std::string& orderId, const std::string& jsxId);
    void Run() override;
    void OnFailure(const std::string& error) override;

private:
    const char* m_Kind;
};

/// "orderWithdraw" (form POST).
class withdraworderthread : public orderform_thread
{
public:
    withdraworderthread() : orderform_thread("Withdraw") {}

    /// Stores the fields and writes the form body; every value percent-encoded.
    void SetOrder(const std::string& account, const std::string& source, const std::string& command,
                  const std::string& price, const std::string& stockCode, const std::string& boardCode,
                  const std::string& orderId, const std::string& jsxId);
};

/// "orderAmend" (form POST). Its log line carries the new price but neither
/// the new expiry nor the new volume, which only the body holds.
class amendorderthread : public orderform_thread
{
public:
    amendorderthread() : orderform_thread("Amend") {}

    void SetOrder(const std::string& account, const std::string& source, const std::string& command,
                  const std::string& expiry, const std::string& price, const std::string& volume,
                  const std::string& stockCode, const std::string& boardCode, const std::string& orderId,
                  const std::string& jsxId);
};

/// "orderAdvanced": a new order, as a JSON POST to the order path with the
/// request name and the account in the query.
class advancedorderthread : public jsonrequest_thread
{
public:
    bool OutlivesOwner() const override { return true; }

    /// Stores the order (source 5), writes the compact JSON body and sets m_Url
    /// to the order path of `servers` with the account percent-encoded.
    /// `volumeInLot` is in lots; `price` in rupiah (0 for a market order).
    void SetOrder(const ServerSettings& servers, const std::string& account, std::uint8_t command,
                  std::uint8_t expiry, int price, std::int64_t volumeInLot, const std::string& stockCode,
                  const std::string& boardCode, std::uint8_t autoBuySell, int autoBuySellPriceFrac);

    std::string m_Account;
    std::uint8_t m_Source = 5;
    std::uint8_t m_Command = 0;
    std::uint8_t m_Expiry = 0;
    int m_Price = 0;
    std::uint8_t m_AutoBuySell = 0;
    int m_AutoBuySellPriceFrac = 0;
    std::string m_StockCode;
    std::string m_BoardCode;
    std::int64_t m_VolumeInLot = 0;
    std::filesystem::path m_LogFolder = DailyRequestLog::DefaultFolder();

protected:
    void Run() override;
    void OnFailure(const std::string& error) override;
};

/// A new GTC order, as the GTC order dialog fills it.
struct GtcOrder
{
    std::string account;
    /// Sent in the body only, never kept or logged; callers verified the PIN
    /// before ("storePin") and leave it empty.
    std::string pin;
    /// 0 buy, 1 sell.
    std::uint8_t command = 0;
    /// 0 day, 1 session.
    std::uint8_t expiry = 0;
    /// 1 to 4.
    std::uint8_t sessionId = 1;
    /// Rupiah.
    unsigned int price = 0;
    /// Lots.
    std::int64_t volume = 0;
    /// 1 with an automatic opposite order once matched.
    std::uint8_t autoBS = 0;
    /// That order's distance in price steps; 0 without one.
    int autoPriceFraction = 0;
    /// yyyymmdd.
    int effectiveDate = 0;
    int dueDate = 0;
    /// "RG" or "TN".
    std::string market;
    std::string stockCode;
    /// Only the log line carries it.
    std::string logNote;
};

/// A new trailing order, as the trailing buy and sell dialogs fill it.
struct TrailingOrder
{
    std::string account;
    /// As GtcOrder's.
    std::string pin;
    /// 0 buy, 1 sell.
    std::uint8_t command = 0;
    /// Price steps from the best opposite price the fired order goes at (0 to 5).
    std::uint8_t execPriceType = 0;
    /// Lots.
    std::int64_t volume = 0;
    /// A buy's price the stock must first drop below; 0 for a sell.
    int dropPrice = 0;
    /// The trailing percentage times 100 (2.5 % is 250).
    int trailingStep = 0;
    /// The reference price: 0 best bid, 1 best offer, 2 last, 3 average, 4 highest, 5 lowest.
    std::uint8_t priceType = 0;
    bool autoBuySell = false;
    /// 0 without the automatic opposite order.
    int autoPriceFraction = 0;
    /// yyyymmdd.
    int effectiveDate = 0;
    int dueDate = 0;
    /// "RG" or "TN".
    std::string market;
    std::string stockCode;
};

/// What the four requests of orders the server holds for later days share
/// (GTC and trailing orders and their withdrawals): a compact JSON POST to
/// the order path with the request name and the account in the query, one
/// log line "[time] Srv {server} Acc {account}: " + the kind's words, and
/// the reply (or a failed transfer's error text) stored as the last reply of
/// its kind in m_Replies too, before the run is done. Callers read their own
/// run's m_Code (the status, 0 after a failure) and m_Response: the shared
/// text is whichever run of the kind ended last.
class heldorder_thread : public jsonrequest_thread
{
public:
    bool OutlivesOwner() const override { return true; }

    /// Where the run also stores its reply; null: nowhere. Outlives the run.
    Replies* m_Replies = nullptr;
    /// Where the daily log goes; the constructor takes DailyRequestLog::DefaultFolder().
    std::filesystem::path m_LogFolder = DailyRequestLog::DefaultFolder();

protected:
    explicit heldorder_thread(Replies::Kind kind) : m_Kind(kind) {}

    /// Sets m_Url, the body and the log line; `started` stamps the line (0: the run's start).
    void Prepare(const ServerSettings& servers, const char* request, const std::string& account,
                 std::string body, const std::string& words, std::time_t started = 0);
    void Run() override;
    void OnFailure(const std::string& error) override;

private:
    void StoreReply();

    Replies::Kind m_Kind;
    std::string m_Line;
    std::time_t m_Started = 0;
};

/// "newGTCOrder": the 18 keys of a GTC order; logged as "GTCOrder" with the
/// command, expiry, price, volume, stock, market and log note.
class newgtcorderthread : public heldorder_thread
{
public:
    newgtcorderthread() : heldorder_thread(Replies::GtcOrder) {}

    /// `userId` is the session's user, `localIp` the address the stream found.
    void SetOrder(const ServerSettings& servers, const std::string& userId, const std::string& localIp,
                  const GtcOrder& order);
};

/// "cancelGTCOrder": the withdrawal of one GTC order, with a reference of
/// the local time ("%Y%m%d%H%M%S") and a random number of 0 to 32767; logged
/// as "GTC Withdraw" with the GTC id and the reference, stamped with the
/// reference's time.
class cancelgtcorderthread : public heldorder_thread
{
public:
    cancelgtcorderthread() : heldorder_thread(Replies::GtcOrder) {}

    /// The reference of a withdrawal at the instant `when` with `random`:
    /// the exchange's date and time (UTC+7), then the number.
    static std::string Reference(std::time_t when, int random);

    void SetOrder(const ServerSettings& servers, const std::string& userId, const std::string& localIp,
                  const std::string& account, const std::string& pin, const std::string& gtcId);

    /// A number of 0 to 32767 from a generator of the calling thread's own.
    static int DrawReferenceNumber();

    /// Read by SetOrder; tests set their own.
    std::function<std::time_t()> m_Clock = []
    {
        return std::time(nullptr);
    };
    /// 0 to 32767.
    std::function<int()> m_Random = &cancelgtcorderthread::DrawReferenceNumber;
    /// The last SetOrder's reference.
    std::string m_Reference;
};

/// "newTrailingOrder": the 19 keys of a trailing order; logged as
/// "TrailingOrder" with the command, execution price type, volume, drop
/// price, trailing step, price type, stock and market.
class newtrailingorderthread : public heldorder_thread
{
public:
    newtrailingorderthread() : heldorder_thread(Replies::TrailingOrder) {}

    void SetOrder(const ServerSettings& servers, const std::string& userId, const std::string& localIp,
                  const TrailingOrder& order);
};

/// "cancelTrailingOrder": the withdrawal of one trailing order, with an
/// empty reference; logged as "TrailingOrder Withdraw" with the order id
/// and that reference (so the line ends in a blank).
class canceltrailingorderthread : public heldorder_thread
{
public:
    canceltrailingorderthread() : heldorder_thread(Replies::TrailingOrder) {}

    void SetOrder(const ServerSettings& servers, const std::string& userId, const std::string& localIp,
                  const std::string& account, const std::string& pin, const std::string& orderId);
};

/// What the two ETF requests share (a creation or redemption order and its
/// cancel): a form POST to the order path with no query, every value
/// percent-encoded, no log line, never cut short once started; the reply (or
/// a failed transfer's error text, with m_Code 0) stored as the ETF order
/// reply in m_Replies too, before the run is done.
class etforder_thread : public postrequest_thread
{
public:
    bool OutlivesOwner() const override { return true; }

    /// Where the run also stores its reply; null: nowhere. Outlives the run.
    Replies* m_Replies = nullptr;

protected:
    /// Sets m_Url to the order path of `servers` and the body.
    void Prepare(const ServerSettings& servers, std::string body);
    void Run() override;
    void OnFailure(const std::string& error) override;
};

/// "etfNewOrder": the creation (command "0") or redemption ("1") of `creation`
/// units of an ETF, at most at `navLimit` ("0": no limit); refId is the local
/// time ("%Y%m%d%H%M%S") followed by a number of 0 to 32767, unpadded.
class etfneworderthread : public etforder_thread
{
public:
    void SetOrder(const ServerSettings& servers, const std::string& account, const std::string& source,
                  const std::string& command, const std::string& navLimit, const std::string& creation,
                  const std::string& etfCode);

    /// Read by SetOrder; tests set their own.
    std::function<std::time_t()> m_Clock = []
    {
        return std::time(nullptr);
    };
    /// 0 to 32767.
    std::function<int()> m_Random = &cancelgtcorderthread::DrawReferenceNumber;
    /// The last SetOrder's refId.
    std::string m_RefId;
};

/// "etfCancelOrder": the withdrawal of one primary ETF order by its id.
class etfcancelorderthread : public etforder_thread
{
public:
    void SetOrder(const ServerSettings& servers, const std::string& account, const std::string& source,
                  const std::string& etfOrderId);
};

} // namespace thread_wrapper
