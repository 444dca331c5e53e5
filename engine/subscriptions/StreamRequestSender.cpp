/*
 * Encodes a topic's request into one or more frames and hands them to the connection in order;
 * lookups take the same path, with the action byte from the topic's description.
 */
#include "engine/subscriptions/StreamRequestSender.h"

#include "engine/stream/StreamConnection.h"

void SendStreamRequest(StreamConnection& stream, StreamTopicId topic, std::uint8_t action,
                       const StreamTopicKey& key)
{
    for (const std::vector<std::uint8_t>& frame : EncodeStreamRequest(StreamTopicOf(topic), action, key))
        stream.Send(frame.data(), static_cast<int>(frame.size()));
}

void SendStreamLookup(StreamConnection& stream, StreamTopicId topic, const StreamTopicKey& key)
{
    SendStreamRequest(stream, topic, StreamTopicOf(topic).RequestAction, key);
}
