#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// Cookie lines in the Netscape cookie-file form that libcurl reports
/// (domain, subdomain flag, path, secure flag, expiry, name, value; tab
/// separated), one cookie per element.
using CookieList = std::vector<std::string>;

class HttpConnectionCache;

/// How every transfer of the process is made. The engine holds one copy and
/// hands it to each request; tests point the CA bundle at the simulated
/// broker's throw-away CA. Peer and host verification are always on.
struct TransferSettings
{
    /// PEM file of the certificate authorities to trust; empty: the system store.
    std::string caBundle;
    /// Limit for the whole transfer, name resolution and connection included; zero: none.
    std::chrono::milliseconds timeout{std::chrono::seconds(30)};
    /// Limit for name resolution and connection alone; zero: the transfer library's own.
    std::chrono::milliseconds connectTimeout{0};
    /// A transfer that receives nothing for this long fails as a dead
    /// server's would; zero: no such limit. Whole seconds. The transfer
    /// library judges the speed over its last few seconds, so a burst just
    /// before the stall lets it run up to about five seconds longer.
    std::chrono::seconds stallLimit{0};
    /// Live connections and TLS sessions that transfers made with a copy of
    /// these settings use again; null: every transfer opens its own
    /// connection and closes it. Not a setting: whoever holds the settings
    /// keeps it when the settings change.
    std::shared_ptr<HttpConnectionCache> connections;
};

enum class HttpMethod
{
    Get,
    /// POST of a form body with libcurl's default form content type.
    FormPost,
    /// POST with exactly one added header, "Content-Type: application/json".
    JsonPost,
};

struct HttpRequest
{
    HttpMethod method = HttpMethod::Get;
    /// Complete: scheme, host, port, path and query. Only http and https are allowed.
    std::string url;
    /// The post fields of both POSTs, sent byte for byte as given.
    std::string body;
    /// Handed to the cookie engine in order before the transfer; empty leaves the engine off.
    CookieList cookies;
    /// Sent as User-Agent when not empty; otherwise no such header is sent.
    std::string userAgent;
    /// Switches the cookie engine on (no file) and returns the cookies it holds afterwards.
    bool captureCookies = false;
};

/// The outcome of one transfer. A failed transfer never carries a body: callers
/// check `completed` (and judge `status`) before they read `body`.
struct HttpReply
{
    /// True when the server's reply arrived whole, whatever its status.
    bool completed = false;
    /// The HTTP status of a completed transfer.
    long status = 0;
    /// The reply body of a completed transfer.
    std::string body;
    /// The transfer library's message for a failed or cancelled transfer.
    std::string error;
    /// With captureCookies: the cookie engine's lines after the transfer.
    CookieList cookies;
};

/// One blocking transfer on a fresh handle: no cookie state carries over, and
/// with settings.connections a live connection to the host (and its TLS
/// session) is used again. Never throws. Callable from any thread at the
/// same time.
///
/// A reused connection that the server closed while idle is left for a new
/// one before anything is sent. One that closes under a request without a
/// reply: a GET, which asks for nothing to be done, goes out once more on a
/// new connection; so does a POST none of whose body had left; a POST that
/// the server may hold whole (some of its body had left, or it has no body)
/// is never sent again and fails with NotSentAgainError(), since only the
/// server knows whether it acted on it.
///
/// `stop` may point at a flag another thread sets to end the transfer early:
/// it is checked at least every 50 ms, and a cancelled transfer reports
/// completed = false. The flag must outlive the call.
HttpReply PerformTransfer(const HttpRequest& request, const TransferSettings& settings,
                          const std::atomic<bool>* stop = nullptr);

/// The error of a POST that went out on a connection which then closed
/// without a reply.
const char* NotSentAgainError();

/// Takes the reply body chunk by chunk as it arrives; returning false refuses
/// the chunk, which ends the transfer as failed.
using HttpBodySink = std::function<bool(std::string_view chunk)>;

/// As PerformTransfer, but the body goes to `sink` as it arrives instead of
/// into the reply, for replies that are large or must be held within a limit.
/// A transfer that ends before the length the server announced fails.
HttpReply PerformTransferTo(const HttpRequest& request, const TransferSettings& settings,
                            const HttpBodySink& sink, const std::atomic<bool>* stop = nullptr);

/// GET of `url` with the cookie lines.
HttpReply HttpGet(const std::string& url, const CookieList& cookies, const TransferSettings& settings,
                  const std::atomic<bool>* stop = nullptr);
/// Form POST of `body`, which the caller builds with every value percent-encoded.
HttpReply HttpPost(const std::string& url, const std::string& body, const CookieList& cookies,
                   const TransferSettings& settings, const std::atomic<bool>* stop = nullptr);
/// JSON POST of `body` with the content type "application/json".
HttpReply HttpPostJson(const std::string& url, const std::string& body, const CookieList& cookies,
                       const TransferSettings& settings, const std::atomic<bool>* stop = nullptr);
/// GET into `target`. The body goes to a temporary file beside it, which
/// replaces `target` only after a complete reply with status 200; otherwise
/// `target` is left as it was and the temporary file is removed. The reply's
/// body stays empty; completed, status and error report the outcome.
HttpReply HttpDownload(const std::string& url, const std::filesystem::path& target, const CookieList& cookies,
                       const TransferSettings& settings, const std::atomic<bool>* stop = nullptr);

/// What CacheDownload did.
enum class CacheFetch
{
    /// The file was there, not empty: nothing was fetched.
    Cached,
    /// The file was missing (or empty) and has been downloaded.
    Fetched,
    /// The download failed or was stopped: no file is there.
    Failed,
};
/// The step of a download cache: `target` is downloaded (HttpDownload, no
/// cookies) while it is missing or empty -- an empty file is what an
/// interrupted write of an earlier run leaves, and it is removed first.
CacheFetch CacheDownload(const std::string& url, const std::filesystem::path& target,
                         const TransferSettings& settings, const std::atomic<bool>* stop = nullptr);

/// Percent-encodes a value for a form body or a URL query: every byte but the
/// letters, digits and "-._~" becomes %XX (upper-case hex).
std::string PercentEncode(std::string_view value);

/// The transfer library's process-wide set-up, held by the engine for its
/// lifetime (and by tests that use the transport without an engine). Several
/// holders may exist; the library counts them.
class HttpLibrary
{
public:
    /// Throws std::runtime_error("cannot initialize curlpp") when the library cannot start.
    HttpLibrary();
    ~HttpLibrary();
    HttpLibrary(const HttpLibrary&) = delete;
    HttpLibrary& operator=(const HttpLibrary&) = delete;
};
