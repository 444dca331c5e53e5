#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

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

} // namespace thread_wrapper
