#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <wx/datetime.h>

class DataTable;

/// The logic of the "My Devices" list: its table, its request bodies and its
/// list reply. Headless; the panel TrustedDeviceList moves values between
/// these and its grid.

/// Columns of the device table, keyed on the device id.
namespace TrustedDeviceColumn
{
enum : int
{
    Id = 0,
    Brand,
    Name,
    Model,
    UserAgent,
    OsVersion,
    CreatedAt,
    LastUsed,
};
} // namespace TrustedDeviceColumn

/// One device of a list reply.
struct TrustedDevice
{
    std::string id;
    std::string brand;
    std::string givenName;
    std::string model;
    std::string userAgent;
    std::string osVersion;
    /// Milliseconds since 1970-01-01 00:00 UTC; 0 when the reply has none.
    std::uint64_t createdAt = 0;
    std::uint64_t lastUsedAt = 0;
};

/// What a "listTrustedDevice" reply says.
struct TrustedDeviceListReply
{
    enum class Kind
    {
        /// Not JSON: the user is told and the table is kept.
        ParseError,
        /// JSON but not an object: nothing happens.
        NotAnObject,
        /// A boolean "error": the table is emptied and `message` shown.
        Error,
        /// The devices (none when "trustedDevices" is missing or no array).
        Devices,
    };
    Kind kind = Kind::ParseError;
    /// For ParseError and Error: the text to show.
    std::string message;
    /// For Devices: the object elements in reply order, empty ids included.
    std::vector<TrustedDevice> devices;
};

/// The text shown for a reply that lists nothing usable.
inline constexpr const char* kFailedToListTrustedDevices = "Failed to list trusted devices";

/// Declares the device table's eight columns (ID ... OSVERSION texts,
/// CREATEDAT and LASTUSED date-times) keyed on ID.
void DeclareTrustedDeviceTable(DataTable& table);

/// {"userId":...}, compact.
std::string ListTrustedDeviceBody(const std::string& userId);
/// {"userId":...,"deviceId":...}, compact.
std::string RemoveTrustedDeviceBody(const std::string& userId, const std::string& deviceId);

/// Reads a list reply. Texts missing or not strings are empty; times missing
/// or not unsigned integers are 0. An "error" that is true with a string
/// "message" shows that message; any other boolean "error" shows
/// kFailedToListTrustedDevices.
TrustedDeviceListReply ReadTrustedDeviceList(const std::string& body);

/// The date-time of a count of milliseconds since 1970-01-01 00:00 UTC,
/// milliseconds kept.
wxDateTime TrustedDeviceTime(std::uint64_t milliseconds);

/// Empties the table and stores the devices by id: an empty id is skipped,
/// and a repeated id keeps the later device's values. Takes the table's lock.
void FillTrustedDeviceTable(DataTable& table, const std::vector<TrustedDevice>& devices);
