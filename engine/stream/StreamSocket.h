#pragma once

#include <cstdint>

/// The open connection to the stream server, as the engine's senders see it.
///
/// The engine owns it (TIKOProClass::StreamConnection::m_Socket): the engine
/// thread opens it through the platform layer and closes it, tests put a
/// capturing fake in its place. Every call is made under the engine's send
/// lock, so an implementation needs no lock of its own for writing.
class StreamSocket
{
public:
    virtual ~StreamSocket() = default;

    /// Writes the whole frame, completing a partial write on a non-blocking
    /// socket; returns the count written or -1. Never raises SIGPIPE.
    virtual int Send(const std::uint8_t* data, int length) = 0;
};
