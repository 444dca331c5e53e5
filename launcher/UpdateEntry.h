#pragma once

#include <string>

/// One accepted line of the update index, its three fields as written there
/// (UTF-8): the file's name ("Tickora.exe"), its version ("3_4_0_28") and its
/// CRC-32 in hexadecimal without a prefix ("9a1b2c3d").
struct UpdateEntry
{
    std::string name;
    std::string version;
    std::string crc;
};
