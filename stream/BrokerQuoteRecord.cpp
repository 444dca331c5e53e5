#include "stream/BrokerQuoteRecord.h"

#include "stream/WireFormat.h"

std::vector<std::uint8_t> BrokerQuoteRecord::ToBytes() const
{
    std::vector<std::uint8_t> bytes(Size);
    std::uint8_t* p = bytes.data();
    WireFormat::PutText(p, 4, Broker);
    WireFormat::PutText(p + 4, 4, Board);
    WireFormat::PutDouble(p + 8, BuyVolume);
    WireFormat::PutDouble(p + 16, BuyValue);
    WireFormat::PutI32(p + 24, BuyFrequency);
    WireFormat::PutDouble(p + 32, SellVolume);
    WireFormat::PutDouble(p + 40, SellValue);
    WireFormat::PutI32(p + 48, SellFrequency);
    return bytes;
}

std::optional<BrokerQuoteRecord> BrokerQuoteRecord::FromBytes(std::span<const std::uint8_t> data)
{
    if (data.size() < Size)
        return std::nullopt;
    const std::uint8_t* p = data.data();
    BrokerQuoteRecord r;
    r.Broker = WireFormat::GetText(p, 4);
    r.Board = WireFormat::GetText(p + 4, 4);
    r.BuyVolume = WireFormat::GetDouble(p + 8);
    r.BuyValue = WireFormat::GetDouble(p + 16);
    r.BuyFrequency = WireFormat::GetI32(p + 24);
    r.SellVolume = WireFormat::GetDouble(p + 32);
    r.SellValue = WireFormat::GetDouble(p + 40);
    r.SellFrequency = WireFormat::GetI32(p + 48);
    return r;
}
