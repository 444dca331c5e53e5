#pragma once

#include <cstdint>

#include "stream/StreamTopic.h"

class StreamConnection;

/// Writes a topic's request as its StreamTopic says (a deflated subscription
/// record once per send type, or a plain short record) through the stream
/// connection: only while logged in, under the send lock; a record that
/// cannot go out is dropped without a word (the registry resends the
/// subscriptions after the next connect). Any thread; never with a table's
/// lock held.
void SendStreamRequest(StreamConnection& stream, StreamTopicId topic, std::uint8_t action,
                       const StreamTopicKey& key = {});

/// A request that is neither a subscribe nor an unsubscribe (a list, an
/// order-number lookup, the keep-alive), with its topic's own action byte.
void SendStreamLookup(StreamConnection& stream, StreamTopicId topic, const StreamTopicKey& key = {});
