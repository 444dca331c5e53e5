#pragma once
// What the simulated broker's stream server received of the subscription
// requests, decoded once for the tests that count subscribes and unsubscribes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "sim/SimStreamFrame.h"
#include "stream/SubscriptionRecord.h"

/// A subscription request as received: its frame's type and connection, and its record.
struct SentSubscription
{
    std::uint8_t Type = 0;
    int Connection = 0;
    SubscriptionRecord Record;
};

/// The intact frames of `types` among `frames` that carry a whole
/// subscription record, in the order received.
inline std::vector<SentSubscription> SentSubscriptions(const std::vector<SimStreamFrame>& frames,
                                                       const std::vector<std::uint8_t>& types)
{
    std::vector<SentSubscription> sent;
    for (const SimStreamFrame& frame : frames)
    {
        if (!frame.CrcOk || frame.Record.size() < SubscriptionRecord::Size ||
            std::find(types.begin(), types.end(), frame.Type) == types.end())
            continue;
        sent.push_back({frame.Type, frame.Connection, SubscriptionRecord::FromBytes(frame.Record.data())});
    }
    return sent;
}
