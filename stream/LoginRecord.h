#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The 176-byte record that logs the terminal in on a new stream connection
/// (deflated and framed as type 53). Texts are copied into fixed fields,
/// NUL-padded and cut at the width without a terminating NUL; every other
/// byte but the first is 0.
struct LoginRecord
{
    static constexpr int Size = 176;
    /// The client version the stream server knows the terminal by.
    static constexpr const char* ClientVersion = "3.4.0.28";

    std::string UserId;                  ///< cut to 32 bytes
    std::string SessionId;               ///< cut to 32 bytes; never logged or shown
    std::string Version = ClientVersion; ///< cut to 16 bytes

    std::array<std::uint8_t, Size> ToBytes() const;
    /// Reads a record back (the simulated broker and tests); `data` holds Size bytes.
    static LoginRecord FromBytes(const std::uint8_t* data);
};
