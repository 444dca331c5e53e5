#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/UpdateEntry.h"
#include "platform/FileVersion.h"

/// The update index "TIKO3Info.txt" and the rules by which one update run
/// decides, line by line, what to fetch and what to accept. Pure functions
/// (IsNewerVersion reads a file); any thread.

/// The index's file name on the update server.
inline constexpr std::string_view kUpdateIndexName = "TIKO3Info.txt";
/// The most index bytes a run accepts; a longer reply counts as no index.
inline constexpr std::size_t kUpdateIndexLimit = 1'048'575;

/// The parsed index: entries numbered from 0 in index order. A name listed
/// twice is two entries.
using UpdateEntries = std::map<int, UpdateEntry>;

/// Parses index text. A leading UTF-8 byte-order mark is no part of it.
/// Lines end in CR, LF or CR LF; empty lines are skipped.
/// Fields are separated by runs of spaces (a tab is part of a field); a line
/// becomes an entry when it has at least six fields (field 1 the name, 2 the
/// version, 6 the CRC; fields 3 to 5 and after 6 are not read). `stop` is
/// asked before every line and every field; once it answers true, parsing
/// ends with the entries read so far.
UpdateEntries ParseUpdateIndex(std::string_view text, const std::function<bool()>& stop = {});

/// An index version ("3_4_0_28") as a file version: the parts between "_",
/// each read from its leading decimal digits (none: 0; too large: the
/// largest int), missing parts 0, parts after the fourth ignored. So "3_4" is
/// 3.4.0.0 and "3_x_1_0" is 3.0.1.0.
FileVersion ParseIndexVersion(std::string_view version);

/// True when the index version is greater than the version embedded in the
/// program file at `program` (0.0.0.0 when it is missing or carries none).
bool IsNewerVersion(const std::filesystem::path& program, std::string_view indexVersion);

/// The quick test that a file is current: "0x%x" of its CRC (lower case,
/// no leading zeros) against "0x" followed by the index's CRC text, ignoring
/// case. An index text with a leading zero ("0ABC1234") never matches, so
/// such a file is fetched on every run.
bool CrcTextMatches(std::uint32_t fileCrc, std::string_view indexCrc);

/// The index's CRC text as a number: hexadecimal digits only (leading zeros
/// allowed) of at most 32 bits, else nothing. A downloaded file must carry it.
std::optional<std::uint32_t> ParseIndexCrc(std::string_view indexCrc);

/// True for a name that stays in its folder: valid UTF-8, not empty, not "."
/// or "..", without "/", "\" or control characters. Index names and archive
/// entries must be such names; others are skipped.
bool IsPlainFileName(std::string_view name);

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or
/// code points above U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// What follows the name's last ".", or nothing when it has none.
std::optional<std::string_view> FileExtension(std::string_view name);

/// Where a run fetches its files from: "http://" server ":" port path, then
/// "/TIKO3Info.txt" for the index; for a program "Tickora.exe" its archive
/// "/Tickoraexe/Tickora.zip"; for any other file "login-00.png"
/// "/login-00png/login-00.png". File names are percent-encoded (letters,
/// digits and "-._~" stay as they are).
class UpdateAddresses
{
public:
    UpdateAddresses(std::string server, std::string port, std::string path);

    std::string Index() const;
    std::string Archive(std::string_view programName) const;
    std::string File(std::string_view fileName) const;

private:
    std::string m_Base;
};
