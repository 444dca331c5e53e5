#pragma once

#include <array>
#include <cstdint>
#include <string>

/// The 56-byte record of the keep-alive, the news feed and the ETF topics,
/// framed as it is (never compressed).
struct ShortRecord
{
    static constexpr int Size = 56;

    std::uint8_t Action = 0; ///< 1 subscribe or keep-alive, 0 unsubscribe
    std::string Code;        ///< ETF code or customer id, cut to 16 bytes; empty otherwise

    /// The layout: every field once, at its offset. ToBytes walks it with
    /// WireFormat::Writer, FromBytes with WireFormat::Reader.
    template <class Self, class Visit>
    static void Fields(Self& self, Visit&& v)
    {
        v.Byte(0, self.Action);
        v.Text(2, 16, self.Code);
    }

    std::array<std::uint8_t, Size> ToBytes() const;
    /// Reads a record back (the simulated broker and tests); `data` holds Size bytes.
    static ShortRecord FromBytes(const std::uint8_t* data);
};
