#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// How this computer describes itself to the trading server, which recognises
/// trusted devices by it. Texts are UTF-8 (the system's own bytes); an empty
/// text means the value could not be read.
struct DeviceIdentity
{
    /// A random id made once for this user on this computer and kept in a file.
    std::string m_DeviceId;
    /// The processor identifier, e.g. "x86_64 Family 6 Model 158 Stepping 10".
    std::string m_Brand;
    /// The processor name, e.g. "Intel(R) Core(TM) i7-8700 CPU @ 3.20GHz".
    std::string m_Model;
    /// The host name.
    std::string m_GivenName;
    /// "major.minor.build.revision" of the running kernel; never empty.
    std::string m_OsVersion;
};

/// Reads the identity of the running system. The id comes from (or is made
/// in) `idFile`; see LoadOrCreateDeviceId. Any thread; touches nothing shared.
DeviceIdentity ReadDeviceIdentity(const std::filesystem::path& idFile);

/// Where the device id is kept: "Tickora/device-id" under $XDG_CONFIG_HOME,
/// or under "~/.config" when that is not set. Empty when neither
/// XDG_CONFIG_HOME nor HOME gives an absolute folder.
std::filesystem::path DeviceIdFilePath();

/// The device id kept in `file`. The first call makes a random id, creating
/// the file (mode 0600) and a missing folder (mode 0700); later calls read it
/// back. A file that holds no well-formed id is replaced by a new one. Two
/// processes starting together agree on one id. Empty when the file can be
/// neither read nor made.
std::string LoadOrCreateDeviceId(const std::filesystem::path& file);

/// True for a lower-case hexadecimal id in the 8-4-4-4-12 form.
bool IsWellFormedDeviceId(std::string_view id);

/// "{major}.{minor}.{build}.{revision}" with the numbers in decimal.
std::string FormatOsVersion(unsigned major, unsigned minor, std::string_view build, unsigned revision);

/// The version of a kernel release text ("6.1.0-13-amd64" gives "6.1.0.13"):
/// its leading numbers, separated by "." or "-", are the major, minor, build
/// and revision; a missing number counts as 0 and a missing build as empty.
std::string OsVersionFromKernelRelease(std::string_view release);

/// The processor texts of the identity.
struct ProcessorInfo
{
    std::string m_Brand;
    std::string m_Model;
};

/// The processor texts from the text of /proc/cpuinfo and the machine name
/// ("x86_64"): the brand is the machine name followed by the first
/// processor's family, model and stepping when the text gives all three; the
/// model is its "model name" (or "Hardware", or "Processor"), else empty.
ProcessorInfo ProcessorFromCpuInfo(std::string_view cpuInfo, std::string_view machine);
