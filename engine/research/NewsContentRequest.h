#pragma once

#include <string>

#include "transport/thread_request.h"

class Servers;
class Session;
struct ServerSettings;

/// "newsContent": the article of one news headline, a GET of the trading
/// server's data path with the session's cookies. The reply body is the
/// article as plain text.
namespace NewsContentRequest
{
/// "https://{server}:{securePort}{data path}?request=newsContent&sequenceNo=N".
std::string Url(const ServerSettings& settings, int sequenceNo);

/// Readies `worker` for the article of headline `sequenceNo`: the URL, the
/// transfer settings and a copy of the session's cookie lines; the previous
/// result cleared. The owner's thread.
void Prepare(thread_wrapper::getrequest_thread& worker, const Servers& servers, const Session& session,
             int sequenceNo);

/// What a reply gives the reader: the body of a status-200 reply, else
/// "The article could not be loaded: " followed by the transfer's error
/// (`status` 1, the GET's failure code, with `body` its error text) or by
/// "HTTP status N".
std::string ArticleText(int status, const std::string& body);
/// Whether ArticleText(status, ...) is the article itself.
inline bool IsArticle(int status)
{
    return status == 200;
}
} // namespace NewsContentRequest
