/*
 * Decides once per local day whether a user's data-update check is due, and builds the texts its
 * requests need. MarkerFile names a small file per user, IsDue compares its content with the text
 * of Today, and WriteDate stores that text, after which IsDue answers false for the same day. The
 * marker on disk is the only state; nothing is kept in memory.
 */
#include "settings/DataUpdateCheck.h"

#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/ByteOrderMark.h"
#include "settings/UserCacheFile.h"
#include "transport/HttpTransport.h"

std::filesystem::path DataUpdateCheck::MarkerFile(const std::filesystem::path& folder,
                                                  const std::string& userId)
{
    return UserCacheFile(folder, userId);
}

std::string DataUpdateCheck::Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Ten characters and the terminating zero fit in the sixteen bytes.
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

bool DataUpdateCheck::IsDue(const std::filesystem::path& marker, const std::string& today)
{
    std::error_code error;
    if (marker.has_parent_path())
        std::filesystem::create_directories(marker.parent_path(), error);
    // A successful exists() clears the error left by create_directories, so only a failed look at
    // the marker itself stops the check.
    const bool exists = std::filesystem::exists(marker, error);
    if (error)
        return false;
    if (!exists)
        return true;
    if (!std::filesystem::is_regular_file(marker, error))
        return false;
    std::ifstream in(marker, std::ios::binary);
    if (!in)
        return false;
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    // The whole text is compared: a line end after the date already makes the check due.
    return WithoutByteOrderMark(content) != today;
}

bool DataUpdateCheck::WriteDate(const std::filesystem::path& marker, const std::string& today)
{
    std::error_code error;
    if (marker.has_parent_path())
        std::filesystem::create_directories(marker.parent_path(), error);
    // The temporary file lies beside the marker, so the rename stays within one folder and
    // replaces the old date in one step.
    std::filesystem::path temporary = marker;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(today.data(), static_cast<std::streamsize>(today.size()));
        // Closing flushes the buffer, so the test below also sees a write that failed late, as on
        // a full disk.
        out.close();
        if (!out)
        {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, marker, error);
    if (error)
    {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::string DataUpdateCheck::RequestBody(const std::string& userId)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("user_id");
    writer.String(userId.c_str(), static_cast<rapidjson::SizeType>(userId.size()));
    writer.Key("platform_source");
    writer.String("5");
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::string DataUpdateCheck::PageAddress(const std::string& pageUrl, const std::string& token,
                                         const std::string& sessionId)
{
    std::string address = pageUrl;
    address += '?';
    // Session "s1" with token "false" gives "?session=s1&source=5".
    if (!token.empty() && token != "false")
    {
        address += "token=";
        address += PercentEncode(token);
        address += '&';
    }
    address += "session=";
    address += PercentEncode(sessionId);
    address += "&source=5";
    return address;
}
