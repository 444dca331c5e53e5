/*
 * Keeps one user's acceptance as a small text file and reads it back as a three-way answer. Read
 * compares with the same constant that Write stores, so changing the text makes existing files
 * count as not agreed.
 */
#include "app/core/AdvancedOrderAgreement.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/ByteOrderMark.h"
#include "settings/UserCacheFile.h"

namespace
{
constexpr char AgreedText[] = "I Agree!!";
} // namespace

std::filesystem::path AdvancedOrderAgreement::File(const std::filesystem::path& folder,
                                                   const std::string& userId)
{
    return UserCacheFile(folder, userId);
}

AdvancedOrderAgreement::Found AdvancedOrderAgreement::Read(const std::filesystem::path& file)
{
    std::error_code error;
    // exists() returns false both for a missing file and for a failed query; only the error code
    // tells the two apart.
    if (!std::filesystem::exists(file, error))
        return error ? Found::NotAgreed : Found::Missing;
    // A folder or an unreadable file in its place says nothing: no agreement.
    if (!std::filesystem::is_regular_file(file, error))
        return Found::NotAgreed;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Found::NotAgreed;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return Found::NotAgreed;
    return WithoutByteOrderMark(content) == AgreedText ? Found::Agreed : Found::NotAgreed;
}

bool AdvancedOrderAgreement::Write(const std::filesystem::path& file)
{
    std::error_code error;
    // A bare file name has no folder to create. The error is not looked at: the result is that of
    // the replacement alone.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), error);
    // The array is ten bytes with its closing zero; minus one leaves the nine that belong in the
    // file.
    return ReplaceFileAtomically(file, std::string_view(AgreedText, sizeof AgreedText - 1));
}
