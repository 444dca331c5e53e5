#include "platform/DeviceIdentity.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <system_error>

#include <fcntl.h>
#include <limits.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t IdLength = 36;

// Closes a descriptor on every path out of a function.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : m_Fd(fd) {}
    ~FileDescriptor()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_Fd; }
    /// Closes now; false when the close reports an error (a lost write).
    bool Close()
    {
        const int fd = m_Fd;
        m_Fd = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int m_Fd;
};

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// A version-4 UUID from the kernel's random source; empty when it gives none.
std::string NewDeviceId()
{
    std::array<std::uint8_t, 16> bytes{};
    std::size_t filled = 0;
    while (filled < bytes.size())
    {
        const ssize_t got = ::getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return {};
        }
        filled += static_cast<std::size_t>(got);
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);

    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    id.reserve(IdLength);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            id += '-';
        id += hex[bytes[i] >> 4];
        id += hex[bytes[i] & 0x0F];
    }
    return id;
}

enum class ReadOutcome
{
    Read,
    Missing,
    Unreadable,
};

ReadOutcome ReadIdFile(const fs::path& file, std::string& id)
{
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        return errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Unreadable;
    // An id file is one short line; anything longer is not ours to read whole.
    std::array<char, 128> buffer{};
    std::size_t length = 0;
    while (length < buffer.size())
    {
        const ssize_t got = ::read(fd.Get(), buffer.data() + length, buffer.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return ReadOutcome::Unreadable;
        if (got == 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    id = std::string(Trim(std::string_view(buffer.data(), length)));
    return ReadOutcome::Read;
}

// The id is a credential of sorts (it lets a device skip the second factor),
// so its folder is private to the user when we are the ones to make it.
bool EnsureFolder(const fs::path& folder)
{
    std::error_code error;
    if (fs::is_directory(folder, error))
        return true;
    const fs::path parent = folder.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, error))
    {
        fs::create_directories(parent, error);
        if (error)
            return false;
    }
    return ::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder, error));
}

// Writes the id to a new private file beside `file`; its path, or empty.
fs::path WriteTemporaryId(const fs::path& file, const std::string& id)
{
    // Appended piece by piece: g++ 12 at -O3 warns falsely (-Wrestrict) on a
    // literal added in front of a temporary string.
    std::string name = ".";
    name += file.filename().string();
    name += ".XXXXXX";
    std::string pattern = (file.parent_path() / name).string();
    FileDescriptor fd(::mkostemp(pattern.data(), O_CLOEXEC));
    if (fd.Get() < 0)
        return {};
    const std::string line = id + "\n";
    const bool written = ::fchmod(fd.Get(), 0600) == 0 &&
                         ::write(fd.Get(), line.data(), line.size()) == static_cast<ssize_t>(line.size()) &&
                         ::fsync(fd.Get()) == 0;
    if (fd.Close() && written)
        return pattern;
    ::unlink(pattern.c_str());
    return {};
}

// One named result returned on every path: a second return of an empty
// string makes g++ 12 (-O3, precompiled headers) warn falsely that moving the
// named one reads past its inline buffer.
std::string ReadWellFormedId(const fs::path& file)
{
    std::string id;
    if (ReadIdFile(file, id) != ReadOutcome::Read || !IsWellFormedDeviceId(id))
        id.clear();
    return id;
}

// The first processor's block of /proc/cpuinfo as key -> value.
std::map<std::string, std::string, std::less<>> FirstProcessorBlock(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> fields;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (Trim(line).empty())
        {
            if (!fields.empty())
                break;
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            continue;
        fields.emplace(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    }
    return fields;
}

std::string ReadCpuInfo()
{
    std::ifstream in("/proc/cpuinfo");
    std::string text;
    std::string line;
    // One processor's block is enough; a machine with many cores lists hundreds.
    while (std::getline(in, line))
    {
        if (Trim(line).empty() && !text.empty())
            break;
        text += line;
        text += '\n';
    }
    return text;
}

std::string HostName()
{
    std::array<char, HOST_NAME_MAX + 1> name{};
    if (::gethostname(name.data(), name.size() - 1) != 0)
        return {};
    return name.data();
}
} // namespace

bool IsWellFormedDeviceId(std::string_view id)
{
    if (id.size() != IdLength)
        return false;
    for (std::size_t i = 0; i < id.size(); ++i)
    {
        const char c = id[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

fs::path DeviceIdFilePath()
{
    fs::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && fs::path(config).is_absolute())
        base = config;
    else if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute())
        base = fs::path(home) / ".config";
    else
        return {};
    return base / "Tickora" / "device-id";
}

namespace
{
// LoadOrCreateDeviceId's work; the id in `id`, false (and `id` anything) when there is none.
bool LoadOrCreateIdInto(const fs::path& file, std::string& id)
{
    if (file.empty() || !file.has_filename())
        return false;
    const ReadOutcome outcome = ReadIdFile(file, id);
    if (outcome == ReadOutcome::Read && IsWellFormedDeviceId(id))
        return true;
    // A file we may not read is not ours to replace.
    if (outcome == ReadOutcome::Unreadable || !EnsureFolder(file.parent_path()))
        return false;

    id = NewDeviceId();
    if (id.empty())
        return false;
    const fs::path temporary = WriteTemporaryId(file, id);
    if (temporary.empty())
        return false;
    if (outcome == ReadOutcome::Missing)
    {
        // link() never replaces: when another process made the file first,
        // both keep its id.
        const bool linked = ::link(temporary.c_str(), file.c_str()) == 0;
        ::unlink(temporary.c_str());
        if (!linked)
            id = ReadWellFormedId(file);
        return !id.empty();
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    id = ReadWellFormedId(file);
    return !id.empty();
}
} // namespace

std::string LoadOrCreateDeviceId(const fs::path& file)
{
    // One named result, as in ReadWellFormedId.
    std::string id;
    if (!LoadOrCreateIdInto(file, id))
        id.clear();
    return id;
}

std::string FormatOsVersion(unsigned major, unsigned minor, std::string_view build, unsigned revision)
{
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::string(build) + "." +
           std::to_string(revision);
}

std::string OsVersionFromKernelRelease(std::string_view release)
{
    std::array<unsigned, 4> numbers{};
    std::string build;
    const char* at = release.data();
    const char* const end = release.data() + release.size();
    for (std::size_t i = 0; i < numbers.size(); ++i)
    {
        if (i > 0)
        {
            if (at == end || (*at != '.' && *at != '-'))
                break;
            ++at;
        }
        const auto [next, error] = std::from_chars(at, end, numbers[i]);
        if (error != std::errc())
        {
            numbers[i] = 0;
            break;
        }
        if (i == 2)
            build.assign(at, next);
        at = next;
    }
    return FormatOsVersion(numbers[0], numbers[1], build, numbers[3]);
}

ProcessorInfo ProcessorFromCpuInfo(std::string_view cpuInfo, std::string_view machine)
{
    const auto fields = FirstProcessorBlock(cpuInfo);
    const auto field = [&fields](std::string_view key) -> std::string
    {
        const auto found = fields.find(key);
        return found == fields.end() ? std::string() : found->second;
    };

    ProcessorInfo info;
    info.m_Brand = std::string(machine);
    const std::string family = field("cpu family");
    const std::string model = field("model");
    const std::string stepping = field("stepping");
    if (!family.empty() && !model.empty() && !stepping.empty())
        info.m_Brand += " Family " + family + " Model " + model + " Stepping " + stepping;
    for (const std::string_view key : {"model name", "Hardware", "Processor"})
    {
        info.m_Model = field(key);
        if (!info.m_Model.empty())
            break;
    }
    return info;
}

DeviceIdentity ReadDeviceIdentity(const fs::path& idFile)
{
    DeviceIdentity identity;
    identity.m_DeviceId = LoadOrCreateDeviceId(idFile);
    utsname system{};
    const bool haveSystem = ::uname(&system) == 0;
    const ProcessorInfo processor = ProcessorFromCpuInfo(ReadCpuInfo(), haveSystem ? system.machine : "");
    identity.m_Brand = processor.m_Brand;
    identity.m_Model = processor.m_Model;
    identity.m_GivenName = HostName();
    identity.m_OsVersion = OsVersionFromKernelRelease(haveSystem ? system.release : "");
    return identity;
}
