#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include <rapidjson/document.h>

#include "transport/FetchFailure.h"
#include "transport/HttpTransport.h"
#include "transport/ReplyLines.h"

class Servers;
class Session;
namespace thread_wrapper
{
class postrequest_thread;
} // namespace thread_wrapper

/// What the account requests share: their form bodies, the transfer to the
/// trading server's status path, the rule that only a whole status-200 reply
/// is read, and the checked reads of reply values (a wrong JSON type or a
/// value a cell cannot hold is refused instead of asserted on).
namespace AccountRequest
{
/// "request=<name>&<field>=<account>", the account percent-encoded.
std::string Body(const char* request, const std::string& account, const char* field = "brokerAccountId");

/// A form POST of `body` to the status path with a copy of the session's
/// cookie lines taken now, on the calling thread. Blocks for the transfer;
/// `stop`, when given, ends it once set.
HttpReply PostStatus(const Servers& servers, const Session& session, const std::string& body,
                     const std::atomic<bool>* stop);

/// Points a form worker at the status path with the transfer settings and a
/// copy of the session's cookie lines taken now; its body is the caller's.
/// The owner's thread.
void PrepareStatus(thread_wrapper::postrequest_thread& worker, const Servers& servers,
                   const Session& session);

/// True for a completed transfer with status 200: nothing else is a reply.
inline bool IsReply(const HttpReply& reply)
{
    return reply.completed && reply.status == 200;
}

/// Posts `body` (PostStatus) and reads an accepted reply with `read` into the
/// window's own `tables` and, when given, the engine's `shared` ones, which
/// other windows show. -1 without a reply, else what `read` gave for `tables`.
/// `failure`, when given, gets why a -1 came (FetchFailure's words), or "".
template <class Tables>
int PostAndRead(const Servers& servers, const Session& session, const std::string& body, Tables& tables,
                Tables* shared, const std::atomic<bool>* stop, int (*read)(const std::string& reply, Tables&),
                std::string* failure = nullptr)
{
    const HttpReply reply = PostStatus(servers, session, body, stop);
    if (!IsReply(reply))
    {
        if (failure != nullptr)
            *failure = FetchFailure::Of(reply);
        return -1;
    }
    const int result = read(reply.body, tables);
    if (shared != nullptr)
        read(reply.body, *shared);
    if (failure != nullptr)
        *failure = result < 0 ? FetchFailure::Unreadable() : std::string();
    return result;
}

/// A parsed reply line that holds nothing but blanks (a line end of "\r\n",
/// an empty last line): no value, but nothing unreadable either.
inline bool IsBlank(const rapidjson::Document& line)
{
    return line.HasParseError() && line.GetParseError() == rapidjson::kParseErrorDocumentEmpty;
}

/// The lines of a reply, each parsed as one JSON document. The reply must
/// outlive the reader.
class ParsedLines
{
public:
    explicit ParsedLines(const std::string& reply) : m_Lines(reply) {}

    /// Parses the next line into `line` (a line that is not JSON leaves its
    /// parse error set); false after the last line.
    bool Next(rapidjson::Document& line)
    {
        std::string_view text;
        if (!m_Lines.Next(text))
            return false;
        line.Parse(text.data(), text.size());
        return true;
    }

private:
    ReplyLines m_Lines;
};

/// A number that fits a float; nothing for another type, NaN or a value out of range.
std::optional<float> ToFloat(const rapidjson::Value& value);
/// A number read as a float and truncated toward zero, when that fits an int; nothing otherwise.
std::optional<int> TruncateToInt(const rapidjson::Value& value);
} // namespace AccountRequest
