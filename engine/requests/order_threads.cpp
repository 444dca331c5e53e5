#include "engine/requests/order_threads.h"
#include "engine/servers/ServerSettings.h"

#include <fmt/format.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace thread_wrapper
{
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
    RunLogged(HttpMethod::FormPost, m_LogFolder,
              fmt::format("{} {} {} {} {} {} {} {}", m_Kind, m_Account, m_Command, m_Price, m_StockCode,
                          m_BoardCode, m_OrderId, m_JsxId));
}

void orderform_thread::OnFailure(const std::string& error)
{
    FailLogged(m_LogFolder, error);
}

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
    m_Source = 5;
    m_Command = command;
    m_Expiry = expiry;
    m_Price = price;
    m_VolumeInLot = volumeInLot;
    m_StockCode = stockCode;
    m_BoardCode = boardCode;
    m_AutoBuySell = autoBuySell;
    m_AutoBuySellPriceFrac = autoBuySellPriceFrac;

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> json(buffer);
    json.StartObject();
    json.Key("source");
    json.Int(m_Source);
    json.Key("command");
    json.Int(m_Command);
    json.Key("expiry");
    json.Int(m_Expiry);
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

} // namespace thread_wrapper
