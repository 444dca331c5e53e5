/*
 * Writes each request body in a single pass through a RapidJSON writer over a local buffer, then
 * copies the buffer into the returned string. The Put helpers emit a key and its value together,
 * so the order of the calls is the order of the keys. Numbers pass through TruncatedInt on their
 * way out.
 */
#include "products/eipo/core/EIPOOrderBodies.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "products/eipo/core/EIPOOrderRules.h"

namespace
{
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void PutText(Writer& writer, const char* key, const std::string& value)
{
    writer.Key(key);
    // The explicit length carries the whole string, including an embedded null character, which a
    // plain C string would end at.
    writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void PutInt(Writer& writer, const char* key, double value)
{
    writer.Key(key);
    // A value of 12.9 goes out as 12, and 3,000,000,000 as 2147483647.
    writer.Int(EIPOOrderRules::TruncatedInt(value));
}

void PutBool(Writer& writer, const char* key, bool value)
{
    writer.Key(key);
    writer.Bool(value);
}

std::string Text(const rapidjson::StringBuffer& buffer)
{
    return std::string(buffer.GetString(), buffer.GetSize());
}
} // namespace

std::string EIPOOrderBodies::NewOrderBody(const NewOrder& order)
{
    rapidjson::StringBuffer buffer;
    // The writer keeps a reference to the buffer, so the buffer is declared first and outlives it.
    Writer writer(buffer);
    writer.StartObject();
    PutText(writer, "custid", order.account);
    PutText(writer, "stockid", order.stockCode);
    // Without a price the key is left out altogether, not written as null; a price of 0 that is
    // set is still written.
    if (order.bookPrice)
        PutInt(writer, "bookprice", *order.bookPrice);
    PutInt(writer, "lot", order.lot);
    PutBool(writer, "is_affiliated_party", order.isAffiliated);
    PutBool(writer, "is_employee", order.isEmployee);
    PutBool(writer, "is_beneficiary", order.isBeneficiary);
    PutBool(writer, "is_readprospectus", order.hasReadProspectus);
    PutBool(writer, "is_agreetnc", order.agreedTnc);
    PutText(writer, "userid", order.userId);
    PutText(writer, "userip", order.userIp);
    // Nothing here books money with an order: the service only echoes it.
    PutBool(writer, "isBookMoney", false);
    writer.EndObject();
    return Text(buffer);
}

std::string EIPOOrderBodies::AmendBody(const std::string& custId, const std::string& orderRef, double newLot,
                                       std::optional<double> newPrice)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    PutText(writer, "custid", custId);
    PutText(writer, "orderref", orderRef);
    PutInt(writer, "newlot", newLot);
    if (newPrice)
        PutInt(writer, "newprice", *newPrice);
    writer.EndObject();
    return Text(buffer);
}

std::string EIPOOrderBodies::OrderRefBody(const std::string& orderRef, const std::string& custId)
{
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    writer.StartObject();
    PutText(writer, "orderref", orderRef);
    PutText(writer, "custid", custId);
    writer.EndObject();
    return Text(buffer);
}
