#pragma once

#include <filesystem>
#include <string>

/// The once-a-day customer data-update check: its marker file
/// ("pengkinian/" + user id + "cache.log", holding the local date of the last
/// check as "%Y-%m-%d", ten bytes, no line end), its request body and the
/// address of the data-update page.
namespace DataUpdateCheck
{
/// The service paths of the two requests on the trading server.
inline constexpr const char* RequiresPath = "/tk2/pengkinian/requires-pengkinian";
inline constexpr const char* NoChangesPath = "/tk2/pengkinian/report-no-data-changes";

/// The user's marker under `folder` ("pengkinian"); never outside it.
std::filesystem::path MarkerFile(const std::filesystem::path& folder, const std::string& userId);
/// Today's local date as "%Y-%m-%d".
std::string Today();
/// True when the check is due on `today`: the marker is missing or holds
/// another text. A marker that is there but cannot be read (a folder in its
/// place, no permission) stops the check: false. Creates the marker's folder
/// when missing; a failure to do so is not reported.
bool IsDue(const std::filesystem::path& marker, const std::string& today);
/// Writes `today` into the marker (its folder created first) through a
/// temporary file; false when that failed.
bool WriteDate(const std::filesystem::path& marker, const std::string& today);
/// The body of both requests: {"user_id":…,"platform_source":"5"}, compact, escaped as JSON needs.
std::string RequestBody(const std::string& userId);
/// The data-update page (`pageUrl`, e.g. "https://host/pengkinian") for the
/// token and the session: "?token=…&session=…&source=5", without the token
/// part when the token is empty or "false"; both values percent-encoded.
std::string PageAddress(const std::string& pageUrl, const std::string& token, const std::string& sessionId);
} // namespace DataUpdateCheck
