#include "transport/HttpTransport.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <curl/curl.h>

#include "transport/HttpConnectionCache.h"

namespace
{
// Short enough that an owner joining a cancelled worker never notices the
// wait; libcurl itself would only look at a progress callback about once a
// second while a reply is awaited.
constexpr long kPollMilliseconds = 50;

struct EasyDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter
{
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct SlistDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

using EasyHandle = std::unique_ptr<CURL, EasyDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

size_t AppendToString(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t WriteToSink(char* data, size_t size, size_t count, void* user)
{
    // Any count but the chunk's own makes libcurl end the transfer with a write error.
    const auto& sink = *static_cast<const HttpBodySink*>(user);
    return sink(std::string_view(data, size * count)) ? size * count : 0;
}

size_t WriteToFile(char* data, size_t size, size_t count, void* user)
{
    // A short write makes libcurl end the transfer with a write error.
    return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

/// A POST body handed to libcurl as it asks, so that the transport, not
/// libcurl, decides whether a request that has already left may be sent again.
struct UploadBody
{
    const std::string& data;
    size_t offset = 0;
    /// Times libcurl was about to send the request.
    int attempts = 0;
    /// A resend was refused: the transfer's failure is NotSentAgainError().
    bool refused = false;

    /// Whether the server may hold the whole request: some of the body has
    /// left, or there is no body to wait for once the head has gone.
    bool MayHaveArrived() const { return offset > 0 || data.empty(); }
};

size_t ReadBody(char* buffer, size_t size, size_t count, void* user)
{
    auto& body = *static_cast<UploadBody*>(user);
    // libcurl asks for no more once the announced length is out; a call after
    // that means it lost track of what it sent and would start the body over
    // without rewinding.
    if (body.offset == body.data.size() && !body.data.empty())
    {
        body.refused = true;
        return CURL_READFUNC_ABORT;
    }
    const size_t length = std::min(size * count, body.data.size() - body.offset);
    std::memcpy(buffer, body.data.data() + body.offset, length);
    body.offset += length;
    return length;
}

int RewindBody(void* user, curl_off_t offset, int origin)
{
    // libcurl rewinds only to send the request again after its connection
    // died: allowed while no byte of the body has left, never after, for a
    // server may already hold the order or the withdrawal.
    auto& body = *static_cast<UploadBody*>(user);
    if (offset == 0 && origin == SEEK_SET && body.offset == 0)
        return CURL_SEEKFUNC_OK;
    body.refused = true;
    return CURL_SEEKFUNC_FAIL;
}

int BeforeEachSending(void* user, char*, char*, int, int)
{
    // libcurl calls this each time it is about to send the request: a second
    // time is its resend on a new connection after the first one died.
    auto& body = *static_cast<UploadBody*>(user);
    if (body.attempts++ > 0 && body.MayHaveArrived())
    {
        body.refused = true;
        return CURL_PREREQFUNC_ABORT;
    }
    return CURL_PREREQFUNC_OK;
}

/// The lane a transfer runs on: leased from the settings' connection cache
/// for the URL's origin and handed back when the transfer is over, or a
/// private one that closes its connection at the end.
class LeasedLane
{
public:
    LeasedLane(const TransferSettings& settings, const std::string& url)
        : m_Cache(settings.connections.get()),
          m_Origin(m_Cache != nullptr ? HttpConnectionCache::OriginOf(url) : "")
    {
        if (m_Cache != nullptr && !m_Origin.empty())
            m_Lane = m_Cache->Take(m_Origin);
        else
            m_Private.reset(curl_multi_init());
    }
    ~LeasedLane()
    {
        if (m_Lane)
            m_Cache->Give(m_Origin, std::move(m_Lane));
    }
    LeasedLane(const LeasedLane&) = delete;
    LeasedLane& operator=(const LeasedLane&) = delete;

    /// Null when the transfer library has no memory.
    CURLM* Multi() const
    {
        return m_Lane ? static_cast<CURLM*>(HttpConnectionCache::MultiOf(*m_Lane)) : m_Private.get();
    }
    /// The share of the lane's TLS sessions, which the transfer joins; null for a private lane.
    CURLSH* Share() const
    {
        return m_Lane ? static_cast<CURLSH*>(HttpConnectionCache::SessionsOf(*m_Lane)) : nullptr;
    }

private:
    HttpConnectionCache* m_Cache;
    std::string m_Origin;
    HttpConnectionCache::LanePtr m_Lane{nullptr, nullptr};
    MultiHandle m_Private;
};

/// Where the reply body goes: a string, or an open file.
struct BodySink
{
    curl_write_callback callback;
    void* target;
};

HttpReply Failure(std::string error)
{
    HttpReply reply;
    reply.error = std::move(error);
    return reply;
}

/// "host port N" of `url`, or "" when it cannot be read.
std::string ServerOf(const std::string& url)
{
    CURLU* parts = curl_url();
    if (parts == nullptr)
        return {};
    std::string server;
    char* host = nullptr;
    char* port = nullptr;
    if (curl_url_set(parts, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parts, CURLUPART_HOST, &host, 0) == CURLUE_OK)
    {
        server = host;
        if (curl_url_get(parts, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
            server += std::string(" port ") + port;
    }
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(parts);
    return server;
}

/// Why a transfer failed, in the program's words: what the customer can
/// make of it, with the server named. libcurl's own texts are terse
/// English for developers ("Failed to connect to 127.0.0.1 port 46503
/// after 0 ms: Couldn't connect to server") and are not shown.
std::string ErrorText(CURLcode code, const std::string& url, std::string_view detail)
{
    const std::string server = ServerOf(url);
    const std::string named = server.empty() ? std::string("The server") : "The server " + server;
    switch (code)
    {
    case CURLE_COULDNT_RESOLVE_HOST:
        return named + " could not be found: check the server in the connection settings.";
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return "Could not connect to " + (server.empty() ? std::string("the server") : server) +
               ": the server is not answering, or the network is down.";
    case CURLE_OPERATION_TIMEDOUT:
        // The stall limit ends it as libcurl's "Operation too slow", the
        // whole transfer's time-out as "Operation timed out".
        if (detail.starts_with("Operation too slow"))
            return named + " stopped sending: the transfer was too slow and was ended.";
        return named + " did not answer in time: the transfer timed out.";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return named + " could not prove it is that server: its certificate is not trusted or names another "
                       "server. Nothing was sent.";
    case CURLE_SSL_CONNECT_ERROR:
        return "A secure connection to " + (server.empty() ? std::string("the server") : server) +
               " could not be set up.";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return "The connection to " + (server.empty() ? std::string("the server") : server) +
               " broke off before the reply was complete.";
    case CURLE_WRITE_ERROR:
        return "The reply from " + (server.empty() ? std::string("the server") : server) +
               " could not be kept.";
    case CURLE_OUT_OF_MEMORY:
        return "The program ran out of memory during the transfer.";
    default:
        return "The transfer to " + (server.empty() ? std::string("the server") : server) + " failed (" +
               curl_easy_strerror(code) + ").";
    }
}

/// Runs the handle to its end on the lane's multi handle, so that the stop
/// flag is looked at between short polls rather than only when libcurl
/// decides to call back. A transfer removed before its end (cancelled)
/// takes its connection with it: libcurl closes a connection left mid-reply.
CURLcode Drive(CURL* easy, CURLM* lane, const std::atomic<bool>* stop, bool& cancelled)
{
    if (lane == nullptr)
        return CURLE_OUT_OF_MEMORY;
    struct Removal
    {
        CURLM* multi;
        CURL* easy;
        ~Removal() { curl_multi_remove_handle(multi, easy); }
    };
    if (curl_multi_add_handle(lane, easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    const Removal removal{lane, easy};
    CURLM* const multi = lane;

    CURLcode result = CURLE_OK;
    int running = 1;
    while (running > 0)
    {
        // Before the first perform too: on a live connection one perform may
        // send the request and read the whole reply.
        if (stop != nullptr && stop->load())
        {
            cancelled = true;
            break;
        }
        if (curl_multi_perform(multi, &running) != CURLM_OK)
        {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0)
            break;
        if (curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr) != CURLM_OK)
        {
            result = CURLE_RECV_ERROR;
            break;
        }
    }
    if (running == 0)
    {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                result = message->data.result;
        }
    }
    return result;
}

HttpReply Transfer(const HttpRequest& request, const TransferSettings& settings,
                   const std::atomic<bool>* stop, BodySink sink)
{
    // Declared first so that the transfer handle is gone before the lane is handed back.
    const LeasedLane lane(settings, request.url);
    EasyHandle handle(curl_easy_init());
    if (!handle)
        return Failure("Error when trying to curl_easy_init() a handle");
    CURL* easy = handle.get();

    char errorBuffer[CURL_ERROR_SIZE] = {};
    Slist headers;
    if (request.method == HttpMethod::JsonPost)
    {
        headers.reset(curl_slist_append(nullptr, "Content-Type: application/json"));
        if (!headers)
            return Failure(curl_easy_strerror(CURLE_OUT_OF_MEMORY));
    }

    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // URLs come from settings and downloaded lists; nothing but the web's own
    // two schemes may reach a local file or another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caBundle.empty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caBundle.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.timeout.count()));
    if (settings.connectTimeout.count() > 0)
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    if (settings.stallLimit.count() > 0)
    {
        // Below one byte per second for the whole limit: nothing arrives.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.stallLimit.count()));
    }
    curl_easy_setopt(easy, CURLOPT_TCP_KEEPALIVE, 1L);
    // Worker threads must never receive the alarm signal libcurl would
    // otherwise use to time out name resolution.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    UploadBody upload{request.body};
    if (request.method != HttpMethod::Get)
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &ReadBody);
        curl_easy_setopt(easy, CURLOPT_READDATA, &upload);
        curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &RewindBody);
        curl_easy_setopt(easy, CURLOPT_SEEKDATA, &upload);
        curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &BeforeEachSending);
        curl_easy_setopt(easy, CURLOPT_PREREQDATA, &upload);
    }
    if (CURLSH* share = lane.Share())
        curl_easy_setopt(easy, CURLOPT_SHARE, share);
    if (headers)
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.get());
    if (!request.userAgent.empty())
        curl_easy_setopt(easy, CURLOPT_USERAGENT, request.userAgent.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, sink.callback);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink.target);
    if (request.captureCookies)
        curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    for (const std::string& line : request.cookies)
        curl_easy_setopt(easy, CURLOPT_COOKIELIST, line.c_str());

    bool cancelled = false;
    const CURLcode result = Drive(easy, lane.Multi(), stop, cancelled);
    if (cancelled)
        return Failure("Transfer cancelled");
    if (result != CURLE_OK && upload.refused)
        return Failure(NotSentAgainError());
    if (result != CURLE_OK)
        return Failure(ErrorText(result, request.url, errorBuffer));

    HttpReply reply;
    reply.completed = true;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    if (request.captureCookies)
    {
        curl_slist* raw = nullptr;
        curl_easy_getinfo(easy, CURLINFO_COOKIELIST, &raw);
        const Slist cookies(raw);
        for (const curl_slist* line = cookies.get(); line != nullptr; line = line->next)
            reply.cookies.emplace_back(line->data);
    }
    return reply;
}

HttpRequest MakeRequest(HttpMethod method, const std::string& url, const std::string& body,
                        const CookieList& cookies)
{
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = body;
    request.cookies = cookies;
    return request;
}
} // namespace

const char* NotSentAgainError()
{
    return "The connection closed before the server answered; the request was not sent again.";
}

HttpReply PerformTransfer(const HttpRequest& request, const TransferSettings& settings,
                          const std::atomic<bool>* stop)
{
    std::string body;
    HttpReply reply = Transfer(request, settings, stop, BodySink{&AppendToString, &body});
    if (reply.completed)
        reply.body = std::move(body);
    return reply;
}

HttpReply PerformTransferTo(const HttpRequest& request, const TransferSettings& settings,
                            const HttpBodySink& sink, const std::atomic<bool>* stop)
{
    // libcurl hands the pointer back untyped; WriteToSink only ever reads through it.
    return Transfer(request, settings, stop, BodySink{&WriteToSink, const_cast<HttpBodySink*>(&sink)});
}

HttpReply HttpGet(const std::string& url, const CookieList& cookies, const TransferSettings& settings,
                  const std::atomic<bool>* stop)
{
    return PerformTransfer(MakeRequest(HttpMethod::Get, url, {}, cookies), settings, stop);
}

HttpReply HttpPost(const std::string& url, const std::string& body, const CookieList& cookies,
                   const TransferSettings& settings, const std::atomic<bool>* stop)
{
    return PerformTransfer(MakeRequest(HttpMethod::FormPost, url, body, cookies), settings, stop);
}

HttpReply HttpPostJson(const std::string& url, const std::string& body, const CookieList& cookies,
                       const TransferSettings& settings, const std::atomic<bool>* stop)
{
    return PerformTransfer(MakeRequest(HttpMethod::JsonPost, url, body, cookies), settings, stop);
}

HttpReply HttpDownload(const std::string& url, const std::filesystem::path& target, const CookieList& cookies,
                       const TransferSettings& settings, const std::atomic<bool>* stop)
{
    std::filesystem::path partial = target;
    partial += ".part";
    HttpReply reply;
    {
        std::unique_ptr<std::FILE, FileCloser> file(std::fopen(partial.c_str(), "wb"));
        if (!file)
            return Failure("cannot write " + partial.string());
        reply = Transfer(MakeRequest(HttpMethod::Get, url, {}, cookies), settings, stop,
                         BodySink{&WriteToFile, file.get()});
        if (std::fflush(file.get()) != 0 && reply.completed)
            reply = Failure("cannot write " + partial.string());
    }
    std::error_code ec;
    if (reply.completed && reply.status == 200)
    {
        std::filesystem::rename(partial, target, ec);
        if (!ec)
            return reply;
        reply.error = "cannot replace " + target.string() + ": " + ec.message();
        reply.completed = false;
    }
    std::filesystem::remove(partial, ec);
    return reply;
}

CacheFetch CacheDownload(const std::string& url, const std::filesystem::path& target,
                         const TransferSettings& settings, const std::atomic<bool>* stop)
{
    std::error_code error;
    if (std::filesystem::is_regular_file(target, error) && std::filesystem::file_size(target, error) == 0)
        std::filesystem::remove(target, error);
    if (std::filesystem::exists(target, error))
        return CacheFetch::Cached;
    const HttpReply reply = HttpDownload(url, target, {}, settings, stop);
    return reply.completed && reply.status == 200 ? CacheFetch::Fetched : CacheFetch::Failed;
}

std::string PercentEncode(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value)
    {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved)
        {
            encoded += c;
        }
        else
        {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

HttpLibrary::HttpLibrary()
{
    if (curl_global_init(CURL_GLOBAL_ALL) != CURLE_OK)
        throw std::runtime_error("cannot initialize curlpp");
}

HttpLibrary::~HttpLibrary()
{
    curl_global_cleanup();
}
