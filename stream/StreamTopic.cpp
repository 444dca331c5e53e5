/*
 * Turns the topic table into requests ready to write to the stream. ParseStreamTopicKey splits a
 * key text into fields according to the topic's key form, and EncodeStreamRequest puts those
 * fields into a short or a subscription record and frames it once per send type.
 * StreamTopicKeyText goes the other way, from fields to key text. Nothing here keeps state: what
 * differs between topics comes from their table entries.
 */
#include "stream/StreamTopic.h"

#include "stream/BinaryPackets.h"
#include "stream/ShortRecord.h"
#include "stream/SubscriptionRecord.h"

namespace
{
// The BoardByte value that switches a topic to its NegotiatedSendTypes.
constexpr std::uint8_t NegotiatedBoardByte = 3;

std::vector<std::uint8_t> Types(const StreamSendTypes& types)
{
    // Zero marks an unused slot and is skipped, with the order kept: {44, 45, 0} gives 44, then
    // 45.
    std::vector<std::uint8_t> out;
    for (const std::uint8_t type : types)
        if (type != 0)
            out.push_back(type);
    return out;
}

SubscriptionRecord Request(const StreamTopic& topic, std::uint8_t action, const StreamTopicKey& key)
{
    SubscriptionRecord record;
    record.Action = action;
    switch (topic.Key)
    {
    case StreamKeyForm::CodeBoard:
    case StreamKeyForm::Code:
        record.StockCode = key.Code;
        record.Board = SubscriptionRecord::BoardByte(key.Board);
        break;
    case StreamKeyForm::CodeTail:
        record.StockCode = key.Code;
        record.Param1 = key.Param1;
        record.Param2 = key.Param2;
        break;
    case StreamKeyForm::BrokerBoard:
    case StreamKeyForm::Broker:
        record.BrokerCode = key.Broker;
        record.Board = SubscriptionRecord::BoardByte(key.Board);
        break;
    case StreamKeyForm::OrderNumber:
        record.SetOrderNumber(key.OrderNumber);
        break;
    // A topic without a key sends its action alone. OrderQueue does not get this far, because
    // EncodeStreamRequest builds its record from the key text.
    case StreamKeyForm::None:
    case StreamKeyForm::OrderQueue:
    case StreamKeyForm::Text:
        break;
    }
    return record;
}
} // namespace

std::vector<std::uint8_t> StreamSendTypesFor(const StreamTopic& topic, const std::string& board)
{
    // An order book on "NG" goes out as 46, 47 and 48 in place of 39. A topic whose first
    // negotiated slot is 0 keeps its usual types on every board.
    if (topic.NegotiatedSendTypes[0] != 0 && SubscriptionRecord::BoardByte(board) == NegotiatedBoardByte)
        return Types(topic.NegotiatedSendTypes);
    return Types(topic.SendTypes);
}

bool IsShortRequestType(std::uint8_t type)
{
    for (const StreamTopic& topic : StreamTopics())
        if (topic.Send == StreamSendForm::Short && topic.SendTypes[0] == type)
            return true;
    return false;
}

const StreamTopic* FindStreamTopicBySendType(std::uint8_t type)
{
    // Zero fills the unused slots, so it must not match as a type.
    if (type == 0)
        return nullptr;
    // Only the first slot is compared and table order decides between topics that share it. 46
    // finds the negotiated book, but 47, a second slot, finds nothing.
    for (const StreamTopic& topic : StreamTopics())
        if (topic.Send != StreamSendForm::None && topic.SendTypes[0] == type)
            return &topic;
    return nullptr;
}

std::optional<StreamTopicKey> ParseStreamTopicKey(const StreamTopic& topic, const std::string& key)
{
    StreamTopicKey fields;
    switch (topic.Key)
    {
    // The key text is ignored for these forms. An order number stays 0 until the caller fills it
    // in.
    case StreamKeyForm::None:
    case StreamKeyForm::OrderNumber:
        return fields;
    case StreamKeyForm::CodeBoard:
    case StreamKeyForm::BrokerBoard:
    {
        const std::vector<std::string> parts = SplitTopicKey(key);
        // "OB.ABCD.RG" gives code "ABCD" and board "RG"; a wrong prefix or a missing board gives
        // none.
        if (parts.size() < 3 || parts[0] != topic.Prefix)
            return std::nullopt;
        (topic.Key == StreamKeyForm::CodeBoard ? fields.Code : fields.Broker) = parts[1];
        fields.Board = parts[2];
        return fields;
    }
    case StreamKeyForm::Code:
    {
        const std::vector<std::string> parts = SplitTopicKey(key);
        if (parts.size() < 2 || parts[0] != topic.Prefix)
            return std::nullopt;
        fields.Code = parts[1];
        // The key names no board, so the topic supplies it: "OBNG.ABCD" becomes "ABCD" on "NG".
        fields.Board = topic.FixedBoard;
        return fields;
    }
    case StreamKeyForm::CodeTail:
        // The prefix is not checked: a time-and-sales key is its code behind two characters.
        if (key.size() < 2)
            return std::nullopt;
        // "T.ABCD" gives "ABCD", and "T." gives an empty code, not a failure. The two parameters
        // stay 0 for the caller to set.
        fields.Code = key.substr(2);
        return fields;
    case StreamKeyForm::Broker:
        fields.Broker = key;
        return fields;
    case StreamKeyForm::OrderQueue:
        fields.Text = key;
        return fields;
    case StreamKeyForm::Text:
        // Goes into Code and not Text, because Code is the field a short record carries.
        fields.Code = key;
        return fields;
    }
    return std::nullopt;
}

std::string StreamTopicKeyText(const StreamTopic& topic, const std::string& codeOrBroker,
                               const std::string& board)
{
    std::string key;
    switch (topic.Key)
    {
    case StreamKeyForm::CodeBoard:
    case StreamKeyForm::BrokerBoard:
        // The 2 is for the dots: "OB", "ABCD" and "RG" make 2 + 4 + 2 + 2 = 10 characters.
        key.reserve(std::char_traits<char>::length(topic.Prefix) + codeOrBroker.size() + board.size() + 2);
        key.append(topic.Prefix).append(1, '.').append(codeOrBroker).append(1, '.').append(board);
        return key;
    // The board argument is dropped here, since these keys have no place for it.
    case StreamKeyForm::Code:
    case StreamKeyForm::CodeTail:
        key.reserve(std::char_traits<char>::length(topic.Prefix) + codeOrBroker.size() + 1);
        key.append(topic.Prefix).append(1, '.').append(codeOrBroker);
        return key;
    case StreamKeyForm::None:
    case StreamKeyForm::Broker:
    case StreamKeyForm::OrderQueue:
    case StreamKeyForm::Text:
    case StreamKeyForm::OrderNumber:
        return codeOrBroker;
    }
    return codeOrBroker;
}

std::vector<std::vector<std::uint8_t>> EncodeStreamRequest(const StreamTopic& topic, std::uint8_t action,
                                                           const StreamTopicKey& key)
{
    std::vector<std::vector<std::uint8_t>> frames;
    if (topic.Send == StreamSendForm::Short)
    {
        const auto bytes = ShortRecord{action, key.Code}.ToBytes();
        for (const std::uint8_t type : Types(topic.SendTypes))
            frames.push_back(BinaryPackets::Frame(type, bytes.data(), ShortRecord::Size));
        return frames;
    }
    if (topic.Send != StreamSendForm::Subscription)
        return frames;

    // Stays empty when the order-tracking key cannot be read, and the request then yields no
    // frames.
    std::optional<SubscriptionRecord> record;
    if (topic.Key == StreamKeyForm::OrderQueue)
        record = SubscriptionRecord::FromOrderTrackingKey(key.Text, action);
    else
        record = Request(topic, action, key);
    if (!record)
        return frames;
    const auto bytes = record->ToBytes();
    // The same record bytes go out under each type; only the frame differs.
    for (const std::uint8_t type : StreamSendTypesFor(topic, key.Board))
    {
        std::vector<std::uint8_t> frame =
            BinaryPackets::DeflatedFrame(type, bytes.data(), SubscriptionRecord::Size);
        // An empty frame is left out, so the result may hold fewer frames than there are send
        // types.
        if (!frame.empty())
            frames.push_back(std::move(frame));
    }
    return frames;
}
