/*
 * Appends lines to a text file named after a local calendar day. Append() writes only once Open()
 * has succeeded, through the descriptor that Open() stored. The day is fixed at Open(), so an
 * object kept past midnight goes on writing to the earlier day's file.
 */
#include "transport/DailyRequestLog.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

#include <wx/stdpaths.h>

namespace
{
std::string FormatLocal(std::time_t when, const char* format)
{
    std::tm local{};
    localtime_r(&when, &local);
    // The longer format gives 19 characters and a terminator, well within 32; strftime returns 0
    // for a text that does not fit, which would give an empty string.
    char text[32] = {};
    const size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}
} // namespace

std::filesystem::path DailyRequestLog::DefaultFolder()
{
    return std::filesystem::path(wxStandardPaths::Get().GetUserLocalDataDir().utf8_string()) / "LOG";
}

std::string DailyRequestLog::FormatTime(std::time_t when)
{
    return FormatLocal(when, "%Y-%m-%d %H:%M:%S");
}

std::string DailyRequestLog::FileName(std::time_t when)
{
    return FormatLocal(when, "%Y-%m-%d.txt");
}

DailyRequestLog::~DailyRequestLog()
{
    if (m_Fd >= 0)
        ::close(m_Fd);
}

bool DailyRequestLog::Open(const std::filesystem::path& folder, std::time_t when)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;
    const std::filesystem::path file = folder / FileName(when);
    // O_APPEND makes each write land at the end even while another request
    // appends to the same file.
    m_Fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    return m_Fd >= 0;
}

bool DailyRequestLog::Append(std::string_view line)
{
    if (m_Fd < 0)
        return false;
    std::string whole(line);
    whole += "\r\n";
    ssize_t written = 0;
    // Only a write interrupted before any byte went out is repeated. A short write returns false
    // with its bytes already in the file.
    do
        written = ::write(m_Fd, whole.data(), whole.size());
    while (written < 0 && errno == EINTR);
    return written == static_cast<ssize_t>(whole.size());
}
