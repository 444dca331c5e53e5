#pragma once

#include <cstdint>
#include <vector>

#include "BinaryPackets.h"

using Bytes = std::vector<std::uint8_t>;

/// One frame of the payload, as the wire carries it.
inline Bytes MakeFrame(std::uint8_t type, const Bytes& payload)
{
    Bytes frame(static_cast<std::size_t>(BinaryPackets::MaxFrameSize(static_cast<int>(payload.size()))));
    const int n =
        BinaryPackets::BuildFrame(frame.data(), type, payload.data(), static_cast<int>(payload.size()));
    frame.resize(static_cast<std::size_t>(n));
    return frame;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}
