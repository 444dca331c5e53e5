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

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader. The first byte,
    /// always 1, belongs to no field: ToBytes sets it beside the list.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Text(82, 32, self.UserId);
        v.Text(114, 32, self.SessionId);
        v.Text(146, 16, self.Version);
    }

    std::array<std::uint8_t, Size> ToBytes() const;
    /// Reads a record back (the simulated broker and tests); `data` holds Size bytes.
    static LoginRecord FromBytes(const std::uint8_t* data);
};
