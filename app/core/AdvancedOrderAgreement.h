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
    /// It exists but holds anything else (a line end too, or half of the
    /// text after a crash), or cannot be read: not agreed yet.
    NotAgreed,
    /// There is none: not agreed yet.
    Missing,
};

/// The user's file under `folder` ("advorder"); never outside it.
std::filesystem::path File(const std::filesystem::path& folder, const std::string& userId);
/// Reads the file.
Found Read(const std::filesystem::path& file);
/// Creates the file's folder when missing and replaces the file with "I
/// Agree!!" (ReplaceFileAtomically: a crash leaves the old file or the new,
/// never half of one); false when that failed.
bool Write(const std::filesystem::path& file);
} // namespace AdvancedOrderAgreement
