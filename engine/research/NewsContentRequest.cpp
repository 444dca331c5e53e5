/*
 * Builds the request for one news article and turns its outcome into text for the reader. Prepare
 * fills a worker before it runs; ArticleText later takes the status and body.
 */
#include "engine/research/NewsContentRequest.h"

#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"

namespace
{
/// The code getrequest_thread gives a transfer that did not complete.
constexpr int kTransferFailed = 1;
} // namespace

std::string NewsContentRequest::Url(const ServerSettings& settings, int sequenceNo)
{
    return settings.SecureUrl(settings.m_DataURL +
                              "?request=newsContent&sequenceNo=" + std::to_string(sequenceNo));
}

// The worker's fields are written without a lock here, so it must not be running. Clearing code
// and response keeps an earlier article from passing for this one.
void NewsContentRequest::Prepare(thread_wrapper::getrequest_thread& worker, const Servers& servers,
                                 const Session& session, int sequenceNo)
{
    worker.m_Url = Url(servers.Get(), sequenceNo);
    worker.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
    worker.m_Code = 0;
    worker.m_Response.clear();
}

std::string NewsContentRequest::ArticleText(int status, const std::string& body)
{
    if (IsArticle(status))
        return body;
    std::string text = "The article could not be loaded: ";
    if (status == kTransferFailed)
        text += body;
    else
        text += "HTTP status " + std::to_string(status);
    return text;
}
