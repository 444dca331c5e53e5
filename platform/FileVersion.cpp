/*
 * Finds the version text stored in an ELF program file and turns it into four numbers.
 * ReadFileVersion checks the identification bytes, picks the 32-bit or 64-bit form of
 * VersionSection and hands the bytes it finds to ParseFileVersionText. File contents are read
 * through one FileReader, which compares each range with the file's size first, because the
 * offsets and sizes come from the file itself. A failure at any step ends as version 0.0.0.0.
 */
#include "platform/FileVersion.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <elf.h>

namespace
{
// Version texts are short; a section bigger than this is not ours.
constexpr std::uint64_t kMaxVersionBytes = 64;
// Section tables of real programs have a few dozen entries.
constexpr std::uint64_t kMaxSections = 65535;

class FileReader
{
public:
    explicit FileReader(const std::filesystem::path& path) : m_File(path, std::ios::binary)
    {
        std::error_code error;
        m_Size = std::filesystem::file_size(path, error);
        // With an unknown size counted as 0, every later read of one byte or more is refused.
        if (error)
            m_Size = 0;
    }

    /// Reads exactly `size` bytes at `offset`, within the file's size.
    bool Read(std::uint64_t offset, void* out, std::uint64_t size)
    {
        // Subtracting from m_Size, rather than adding offset and size, keeps huge values from
        // wrapping round; the test before it keeps the difference from going below zero. In a file
        // of 100 bytes, 20 bytes at offset 90 are refused because 20 > 10.
        if (!m_File || offset > m_Size || size > m_Size - offset)
            return false;
        m_File.seekg(static_cast<std::streamoff>(offset));
        m_File.read(static_cast<char*>(out), static_cast<std::streamsize>(size));
        return static_cast<bool>(m_File);
    }

private:
    std::ifstream m_File;
    std::uint64_t m_Size = 0;
};

/// The version section's bytes of an ELF file of one class (32 or 64 bit)
/// in this machine's byte order.
template <typename Ehdr, typename Shdr>
std::optional<std::string> VersionSection(FileReader& file)
{
    Ehdr header{};
    if (!file.Read(0, &header, sizeof header))
        return std::nullopt;
    // The table is read straight into an array of Shdr, so the entry size must match exactly.
    // e_shstrndx becomes an index into that array and must lie below e_shnum.
    if (header.e_shoff == 0 || header.e_shentsize != sizeof(Shdr) || header.e_shnum == 0 ||
        header.e_shnum > kMaxSections || header.e_shstrndx >= header.e_shnum)
        return std::nullopt;

    std::vector<Shdr> sections(header.e_shnum);
    if (!file.Read(header.e_shoff, sections.data(), sizeof(Shdr) * sections.size()))
        return std::nullopt;
    const Shdr& names = sections[header.e_shstrndx];
    constexpr std::string_view wanted = TICKORA_FILE_VERSION_SECTION;
    for (const Shdr& section : sections)
    {
        // The name, with its closing NUL, read from the section-name table.
        std::array<char, wanted.size() + 1> name{};
        if (section.sh_name > names.sh_size || names.sh_size - section.sh_name < name.size() ||
            !file.Read(names.sh_offset + section.sh_name, name.data(), name.size()))
            continue;
        // The NUL makes this an exact match: a longer name that merely begins with the wanted one
        // has another character there.
        if (name.back() != '\0' || std::string_view(name.data(), wanted.size()) != wanted)
            continue;
        // The first section of the right name decides: a wrong type or size ends the search
        // instead of trying later sections.
        if (section.sh_type != SHT_PROGBITS || section.sh_size == 0 || section.sh_size > kMaxVersionBytes)
            return std::nullopt;
        std::string bytes(section.sh_size, '\0');
        if (!file.Read(section.sh_offset, bytes.data(), bytes.size()))
            return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

bool ParsePart(std::string_view text, int& out)
{
    // Five digits at most keep the value at 99999 or less, so it always fits before the 65535
    // check. Parsing as unsigned refuses a minus sign.
    if (text.empty() || text.size() > 5)
        return false;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > 65535)
        return false;
    out = static_cast<int>(value);
    return true;
}
} // namespace

std::optional<FileVersion> ParseFileVersionText(std::string_view text)
{
    // An embedded string literal brings its closing NUL along; only one is dropped.
    if (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    FileVersion version;
    int* const parts[] = {&version.major, &version.minor, &version.build, &version.revision};
    for (size_t i = 0; i < 4; ++i)
    {
        // The last part takes all that is left, so "1.2.3.4.5" fails: ParsePart gets "4.5" and
        // stops at the dot.
        const size_t dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos || !ParsePart(text.substr(0, dot), *parts[i]))
            return std::nullopt;
        text.remove_prefix(i < 3 ? dot + 1 : dot);
    }
    return version;
}

FileVersion ReadFileVersion(const std::filesystem::path& path)
{
    FileReader file(path);
    std::array<unsigned char, EI_NIDENT> ident{};
    if (!file.Read(0, ident.data(), ident.size()) || std::memcmp(ident.data(), ELFMAG, SELFMAG) != 0)
        return {};
    // Programs of another byte order are not this system's programs.
    const unsigned char nativeOrder = std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;
    if (ident[EI_DATA] != nativeOrder)
        return {};
    std::optional<std::string> text;
    if (ident[EI_CLASS] == ELFCLASS64)
        text = VersionSection<Elf64_Ehdr, Elf64_Shdr>(file);
    else if (ident[EI_CLASS] == ELFCLASS32)
        text = VersionSection<Elf32_Ehdr, Elf32_Shdr>(file);
    if (!text)
        return {};
    return ParseFileVersionText(*text).value_or(FileVersion{});
}
