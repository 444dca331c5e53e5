/*
 * Works out what a book-building order shows and whether it may go out, and writes the JSON bodies
 * of an order and of its cancellation. The functions work from their arguments and the class's
 * constants alone and send nothing; the text goes back to the caller.
 */
#include "products/bonds/core/BondOrders.h"

#include <algorithm>
#include <cstddef>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/requests/JsonTextMember.h"
#include "engine/requests/JsonTextObject.h"
#include "ui/core/NumberText.h"

std::string BondOrders::EstimateText(const Volumes& volumes, const std::locale& locale)
{
    // The estimate takes the largest volume, not the sum: 0, 50 and 20 give 50 plus the stamp
    // duty. With no volume above zero the duty is left out too and the text is "0". `volumes` must
    // not be empty.
    const double largest = *std::max_element(volumes.begin(), volumes.end());
    return largest > 0 ? FormatNumber(locale, 0, largest + kStampDuty) : std::string("0");
}

// Null means the order may go out. The terms are checked first, so their refusal wins when the
// volumes are missing as well.
const char* BondOrders::SubmitRefusal(bool termsAccepted, const Volumes& volumes)
{
    if (!termsAccepted)
        return kTermsRefusal;
    const bool filled = std::any_of(volumes.begin(), volumes.end(), [](double volume) { return volume > 0; });
    return filled ? nullptr : kVolumeRefusal;
}

std::string BondOrders::SubmitOrderBody(const SubmitOrder& order)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    JsonTextMember(writer, "user_id", order.userId);
    JsonTextMember(writer, "trading_id", order.tradingId);
    writer.Key("product_id");
    writer.Int(order.productId);
    writer.Key("bid");
    writer.StartArray();
    // All kBids lines are written, unused ones with volume 0, so a line's place in the array
    // matches its index in `bids` and `volumes`.
    for (int i = 0; i < kBids; ++i)
    {
        const BookBuildingBid& bid = order.bids[static_cast<std::size_t>(i)];
        // A line without a range has no field to type in: it never carries a volume.
        const double volume = bid.RangeStart > 0 ? order.volumes[static_cast<std::size_t>(i)] : 0;
        // RapidJSON keeps ".0" on a whole double: the service reads these as decimals.
        writer.StartObject();
        writer.Key("range_start");
        writer.Double(bid.RangeStart);
        writer.Key("range_end");
        writer.Double(bid.RangeEnd);
        writer.Key("volume");
        writer.Double(volume);
        writer.EndObject();
    }
    writer.EndArray();
    JsonTextMember(writer, "platform_source", kPlatformSource);
    JsonTextMember(writer, "user_ip_address", order.userIp);
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string BondOrders::CancelOrderBody(const std::string& orderId, const std::string& userId,
                                        const std::string& tradingId, const std::string& userIp)
{
    // JsonTextObject takes pointers to strings, so the constant needs a named string that lives
    // through the call.
    const std::string source = kPlatformSource;
    return JsonTextObject({{"order_id", &orderId},
                           {"user_id", &userId},
                           {"trading_id", &tradingId},
                           {"platform_source", &source},
                           {"user_ip_address", &userIp}});
}
