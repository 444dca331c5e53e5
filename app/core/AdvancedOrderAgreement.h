#pragma once

#include <filesystem>
#include <string>

/// The market-order agreement a user accepted once: "advorder/" + the user
/// id (made safe, UserCacheFile) + "cache.log", holding exactly the nine
/// bytes "I Agree!!".
namespace AdvancedOrderAgreement
{
/// What the file says.
enum class Found
{
    /// It holds exactly "I Agree!!".
    Agreed,
    /// It exists but holds anything else (a line end too), or cannot be read.
    NotAgreed,
    /// There is none: the user has to be asked.
    Missing,
};

/// The user's file under `folder` ("advorder"); never outside it.
std::filesystem::path File(const std::filesystem::path& folder, const std::string& userId);
/// Reads the file.
Found Read(const std::filesystem::path& file);
/// Creates the file's folder when missing and writes "I Agree!!" (created or
/// truncated); false when that failed.
bool Write(const std::filesystem::path& file);
} // namespace AdvancedOrderAgreement
