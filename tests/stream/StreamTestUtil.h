#pragma once

#include <cstdint>
#include <vector>

#include "stream/BinaryPackets.h"

using Bytes = std::vector<std::uint8_t>;

/// One frame of the payload, as the wire carries it.
inline Bytes MakeFrame(std::uint8_t type, const Bytes& payload)
{
    return BinaryPackets::Frame(type, payload.data(), static_cast<int>(payload.size()));
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
