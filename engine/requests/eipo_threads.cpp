/*
 * Runs the e-IPO requests on their workers and prepares them from the servers and the session. The
 * Prepare functions set address, cookies and transfer settings before a start. The list request
 * publishes its reply first and then fetches the logos it names, so its run ends only after the
 * downloads. A request without its account or body sends and publishes nothing, but still
 * finishes.
 */
#include "engine/requests/eipo_threads.h"

#include <system_error>
#include <vector>

#include <rapidjson/document.h>

#include "engine/eipo/EIPORequests.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"

namespace
{
/// The logo addresses of a list reply, as the offerings name them.
std::vector<std::string> LogoUrls(const std::string& reply)
{
    // Anything of another shape is skipped without failing the rest:
    // [{"files":{"url_logo":"a"}},{"files":null},7] gives just "a", and a reply that is no JSON
    // array gives an empty list.
    std::vector<std::string> urls;
    rapidjson::Document list;
    list.Parse(reply.data(), reply.size());
    if (list.HasParseError() || !list.IsArray())
        return urls;
    for (const rapidjson::Value& offering : list.GetArray())
    {
        if (!offering.IsObject())
            continue;
        // FindMember may be called on an object only, hence the type check before each lookup.
        const auto files = offering.FindMember("files");
        if (files == offering.MemberEnd() || !files->value.IsObject())
            continue;
        const auto logo = files->value.FindMember("url_logo");
        if (logo != files->value.MemberEnd() && logo->value.IsString())
            urls.emplace_back(logo->value.GetString(), logo->value.GetStringLength());
    }
    return urls;
}
} // namespace

namespace thread_wrapper
{

void EIPOTnCRequest::Run()
{
    Publish(HttpGet(m_Url, m_Cookies, m_Transfer, &m_Stop), 1);
    Finish();
}

void EIPOListRequest::Run()
{
    if (!m_AccountId.empty())
    {
        const HttpReply reply = HttpPost(m_Url, std::string(), m_Cookies, m_Transfer, &m_Stop);
        Publish(reply, 1);
        if (reply.completed && reply.status == 200)
        {
            for (const std::string& url : LogoUrls(reply.body))
            {
                const std::string file = EIPORequests::LogoFile(url);
                // Once a stop is requested, the remaining addresses are passed over without a
                // download.
                if (file.empty() || m_Stop.load())
                    continue;
                const std::filesystem::path target = m_LogoRoot / file;
                std::error_code error;
                // A logo already on disk is not fetched again. The error_code form reports a
                // failed check as false instead of throwing, so the download is then tried.
                if (std::filesystem::exists(target, error))
                    continue;
                std::filesystem::create_directories(target.parent_path(), error);
                // A failed download is no failure of the list: the file is
                // simply missing, and the next list tries again.
                HttpDownload(url, target, {}, m_Transfer, &m_Stop);
            }
        }
    }
    Finish();
}

void eipo_custid_request::Run()
{
    if (!m_AccountId.empty())
        Publish(HttpPostJson(m_Url, EIPORequests::CustIdBody(m_AccountId), m_Cookies, m_Transfer, &m_Stop),
                1);
    Finish();
}

void eipo_json_request::Run()
{
    // A request that outlives its owner gets no stop flag, so a stop cannot cut its transfer
    // short.
    if (!m_Body.empty())
        Publish(HttpPostJson(m_Url, m_Body, m_Cookies, m_Transfer, OutlivesOwner() ? nullptr : &m_Stop), 1);
    Finish();
}

void PrepareEIPORequest(thread_request& worker, eipo_target& target, const Servers& servers,
                        const Session& session, std::string_view name)
{
    target.m_Url = EIPORequests::Url(servers.Get(), name);
    target.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
}

void PrepareEIPOList(EIPOListRequest& worker, const Servers& servers, const Session& session,
                     const std::string& account)
{
    // The worker is passed twice, once as the thread and once as the target. This call also sets
    // m_Url, so the account's own address must be assigned after it or it would be overwritten.
    PrepareEIPORequest(worker, worker, servers, session, "ipolist");
    worker.m_Url = EIPORequests::IpoListUrl(servers.Get(), account);
    worker.m_AccountId = account;
}

} // namespace thread_wrapper
