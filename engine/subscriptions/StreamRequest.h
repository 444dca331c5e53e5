#pragma once

#include <string>

#include "stream/StreamTopic.h"

/// One entry of the registry of live stream subscriptions: what to send again
/// after a reconnect. Fields a topic does not use stay empty or 0.
struct StreamRequest
{
    StreamTopicId Topic = StreamTopicId::Count; ///< the topic it restores
    int Type = 0;                               ///< record type of the subscribe record
    std::string Code;                           ///< stock code
    std::string Board;                          ///< "RG", "TN" or "NG"
    std::string Broker;
    std::string Key; ///< the order-tracking key
    int Param1 = 0;  ///< time-and-sales parameters (always 0)
    int Param2 = 0;
};
