/*
 * Accepts connections on a loopback socket and gives each its own thread, which reads one request
 * head, records it with the shared control, takes a scripted step if there is one, builds a reply
 * from the folder and sends as much of it as the step allows. Building the index and the answers
 * touches no server state, so it runs without a lock. One mutex guards the stop flag, the open
 * descriptors and the connection threads. Stopping depends on its order: wake sleepers and
 * sockets, join the acceptor so that no thread is added any more, then join the connections.
 */
#include "sim/SimUpdateServer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <fmt/format.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include "sim/LoopbackListener.h"

namespace
{
constexpr std::string_view kIndexName = "/TIKO3Info.txt";
// Long enough that a test's stop, not the simulator, ends a stalled reply.
constexpr auto kStallTime = std::chrono::minutes(10);
// Checked before each read of up to 2048 bytes, so a head can still reach 18432 bytes (16384 +
// 2048) before it is refused.
constexpr size_t kMaxRequestHead = 16 * 1024;

/// A name that stays in the folder: served names come from request paths.
bool IsPlainName(std::string_view name)
{
    // The cast to unsigned char keeps bytes of 0x80 and above, as in UTF-8 names, from counting as
    // negative and so as control characters.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos &&
           std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

std::optional<std::string> ReadFile(const std::filesystem::path& path)
{
    // With an error code the check returns false instead of throwing, so a missing path and a
    // folder both end as "nothing".
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// "Tickora.exe" -> "Tickora.zip"; any other name: nothing.
std::optional<std::string> ArchiveOf(std::string_view name)
{
    // The size check refuses a bare ".exe", which would otherwise become ".zip".
    if (!name.ends_with(".exe") || name.size() <= 4)
        return std::nullopt;
    return std::string(name.substr(0, name.size() - 4)) + ".zip";
}

/// The folder a name is fetched from: the name without its last ".".
std::string FolderOf(std::string_view name)
{
    // Only the last dot goes: "a.b.png" gives "a.bpng", and a name without a dot is its own
    // folder.
    std::string folder(name);
    const size_t dot = folder.rfind('.');
    if (dot != std::string::npos)
        folder.erase(dot, 1);
    return folder;
}

struct ManifestLine
{
    std::string name;
    std::string version;
    std::string crc;
};

std::vector<ManifestLine> ReadManifest(const std::filesystem::path& folder)
{
    std::vector<ManifestLine> lines;
    // A manifest that cannot be opened fails the first getline, so the index is then empty rather
    // than an error.
    std::ifstream file(folder / "manifest.txt");
    std::string text;
    while (std::getline(file, text))
    {
        std::istringstream fields(text);
        ManifestLine line;
        // Needs two fields; blank lines and single words fail the extraction. The order matters:
        // front() is reached only once the name is known not to be empty.
        if (!(fields >> line.name >> line.version) || line.name.front() == '#')
            continue;
        // A missing third field leaves the crc empty, which tells BuildIndex() to compute it.
        fields >> line.crc;
        lines.push_back(std::move(line));
    }
    return lines;
}

SimReply NotFound()
{
    return SimReply{404, "not found", "text/plain", {}};
}

/// Percent-decoding of a path ("+" stays a plus there).
std::string DecodePath(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // A "%" without two hex digits after it is copied as it stands, so stoi below never meets
        // text it would throw on.
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2])))
        {
            out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        }
        else
        {
            out += text[i];
        }
    }
    return out;
}

const char* Reason(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

bool SendAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        // MSG_NOSIGNAL turns a peer that has gone into an error return instead of a SIGPIPE. The
        // call may take only part of the bytes, hence the loop.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

/// The request's head, up to the empty line; nothing when the peer went away first.
std::optional<std::string> ReadHead(int fd)
{
    std::string head;
    char buffer[2048];
    // Searches the whole text again after each read, so an empty line split between two reads is
    // still found.
    while (head.find("\r\n\r\n") == std::string::npos)
    {
        if (head.size() > kMaxRequestHead)
            return std::nullopt;
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        head.append(buffer, static_cast<size_t>(got));
    }
    return head;
}

SimRequest ParseHead(const std::string& head)
{
    SimRequest request;
    std::istringstream lines(head);
    std::string line;
    std::getline(lines, line);
    std::istringstream first(line);
    std::string target;
    first >> request.method >> target;
    // Split before decoding, so that an encoded "%3F" stays part of the path. Without a "?" the
    // position is npos and substr takes the whole target.
    const size_t question = target.find('?');
    request.path = DecodePath(target.substr(0, question));
    if (question != std::string::npos)
        request.query = target.substr(question + 1);
    // getline removes the "\n" but leaves the "\r", so the empty line that ends the head reads as
    // "\r".
    while (std::getline(lines, line) && line != "\r")
    {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        request.headers.emplace_back(line.substr(0, colon), value);
    }
    return request;
}
} // namespace

// The control is held by reference and must outlive this object, whose destructor still uses it
// through Stop().
SimUpdateServer::SimUpdateServer(std::filesystem::path folder, SimControl& control)
    : m_Folder(std::move(folder)), m_Control(control)
{
}

SimUpdateServer::~SimUpdateServer()
{
    Stop();
}

// Call it once per object: the stop flag is never cleared again. The listener is stored before the
// thread starts because Accept() reads it without the lock.
int SimUpdateServer::Start(int port)
{
    const LoopbackListener listener = ListenOnLoopback(port, 0, "update server");
    m_Listener = listener.fd;
    m_Acceptor = std::thread([this] { Accept(); });
    return listener.port;
}

void SimUpdateServer::Stop()
{
    // Comes first, since a connection thread in a stalled reply would otherwise hold up the joins
    // below for up to kStallTime.
    m_Control.Shutdown();
    {
        // Flag and shutdowns share one lock, so a connection is either in m_Open and woken here,
        // or arrives later and is turned away by Accept(). The descriptors are not closed here,
        // because Serve() still owns them.
        const std::lock_guard lock(m_Mutex);
        m_Stopping = true;
        for (const int fd : m_Open)
            ::shutdown(fd, SHUT_RDWR);
    }
    if (m_Acceptor.joinable())
        m_Acceptor.join();
    std::vector<std::thread> connections;
    {
        const std::lock_guard lock(m_Mutex);
        // Taken out so the joins run without the lock, which each Serve() needs in order to
        // finish.
        connections.swap(m_Connections);
    }
    for (std::thread& connection : connections)
        connection.join();
    if (m_Listener >= 0)
    {
        ::close(m_Listener);
        m_Listener = -1;
    }
}

void SimUpdateServer::Accept()
{
    for (;;)
    {
        {
            const std::lock_guard lock(m_Mutex);
            if (m_Stopping)
                return;
        }
        // Short polls, so that Stop() is seen soon without waking the listener.
        pollfd pfd{m_Listener, POLLIN, 0};
        if (::poll(&pfd, 1, 100) <= 0)
            continue;
        const int fd = ::accept4(m_Listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const std::lock_guard lock(m_Mutex);
        // Stop() may have run since the check at the top; this descriptor was not yet in m_Open
        // then, so nothing else would end it.
        if (m_Stopping)
        {
            ::close(fd);
            return;
        }
        // Inserted before its thread starts, so that the erase at the end of Serve() finds it.
        m_Open.insert(fd);
        m_Connections.emplace_back([this, fd] { Serve(fd); });
    }
}

std::string SimUpdateServer::BuildIndex(const std::filesystem::path& folder)
{
    std::string index;
    for (const ManifestLine& line : ReadManifest(folder))
    {
        // A program is listed under its own name but with its archive's figures: the line for
        // "Tickora.exe" carries the size and crc of "Tickora.zip".
        const std::string file = ArchiveOf(line.name).value_or(line.name);
        const std::optional<std::string> bytes =
            IsPlainName(file) ? ReadFile(folder / file) : std::optional<std::string>();
        std::string crc = line.crc;
        if (crc.empty())
        {
            // The crc of no bytes is 0, so a file that cannot be read is listed with size 0 and,
            // unless the manifest gives one, crc "0".
            uLong value = crc32(0L, Z_NULL, 0);
            if (bytes)
                value = crc32(value, reinterpret_cast<const Bytef*>(bytes->data()),
                              static_cast<uInt>(bytes->size()));
            crc = fmt::format("{:x}", value);
        }
        index += fmt::format("{} {} {} - - {}\r\n", line.name, line.version, bytes ? bytes->size() : 0, crc);
    }
    return index;
}

SimReply SimUpdateServer::Answer(const std::filesystem::path& folder, std::string_view path)
{
    if (path == kIndexName)
        return SimReply{200, BuildIndex(folder), "text/plain", {}};
    // "/<folder>/<name>": exactly two segments.
    if (!path.starts_with('/'))
        return NotFound();
    path.remove_prefix(1);
    const size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return NotFound();
    const std::string_view segment = path.substr(0, slash);
    const std::string_view name = path.substr(slash + 1);
    if (!IsPlainName(name) || !IsPlainName(segment))
        return NotFound();
    // "Tickora.zip" is the archive when the segment is "Tickoraexe"; under "Tickorazip" it passes
    // the next check instead and goes out as an ordinary file.
    const bool archive =
        name.ends_with(".zip") && segment == std::string(name.substr(0, name.size() - 4)) + "exe";
    if (!archive && segment != FolderOf(name))
        return NotFound();
    const std::optional<std::string> bytes = ReadFile(folder / std::string(name));
    if (!bytes)
        return NotFound();
    return SimReply{200, *bytes, archive ? "application/zip" : "application/octet-stream", {}};
}

void SimUpdateServer::Serve(int fd)
{
    const std::optional<std::string> head = ReadHead(fd);
    if (head)
    {
        const SimRequest request = ParseHead(*head);
        m_Control.Record(request, "update");
        const std::optional<SimScriptStep> step = m_Control.Take(request);
        // When the sleep reports false the connection closes without a reply.
        if (!step || step->delay.count() == 0 || m_Control.Sleep(step->delay))
        {
            SimReply reply = NotFound();
            if (request.method == "GET")
            {
                for (const std::string_view prefix : Paths)
                {
                    if (request.path.starts_with(prefix))
                    {
                        reply = Answer(m_Folder, std::string_view(request.path).substr(prefix.size()));
                        break;
                    }
                }
            }
            // A scripted status or body replaces the folder's reply whole: a status alone gives an
            // empty body, a body alone gives 200. A step with neither keeps the folder's reply.
            if (step && (step->status || step->body))
                reply = SimReply{step->status.value_or(200), step->body.value_or(std::string()),
                                 step->contentType, step->headers};
            // Padding comes before the head is written, so Content-Length counts it.
            if (step && step->padTo && reply.body.size() < *step->padTo)
                reply.body.append(*step->padTo - reply.body.size(), '\n');

            std::string response =
                fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\n"
                            "Connection: close\r\n",
                            reply.status, Reason(reply.status), reply.contentType, reply.body.size());
            for (const auto& [name, value] : reply.headers)
                response += name + ": " + value + "\r\n";
            response += "\r\n";
            // The whole length is announced; a script may send only part of
            // the body and then hang (until the simulator ends) or close.
            size_t bodyBytes = reply.body.size();
            if (step && step->close)
                bodyBytes = 0;
            // The smallest limit wins: a body of 1000 with a cut at 300 and a stall at 500 sends
            // 300 bytes and then stalls.
            if (step && step->cutAfter)
                bodyBytes = std::min(bodyBytes, *step->cutAfter);
            if (step && step->stallAfter)
                bodyBytes = std::min(bodyBytes, *step->stallAfter);
            if (SendAll(fd, response + reply.body.substr(0, bodyBytes)) && step && step->stallAfter)
                m_Control.Sleep(kStallTime);
        }
    }
    {
        const std::lock_guard lock(m_Mutex);
        // Erased before the close: once closed, the number may be given to a new connection, and
        // Stop() would then shut down the wrong one.
        m_Open.erase(fd);
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
}
