#include "login/core/DataServiceRequest.h"

#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "transport/WipeSecret.h"

void PrepareDataServiceRequest(thread_wrapper::postrequest_thread& worker, const Servers& servers,
                               const Session& session, std::string_view requestName, std::string body)
{
    const ServerSettings settings = servers.Get();
    worker.m_Url = settings.SecureUrl(settings.m_DataURL + "?request=" + std::string(requestName));
    // A body that was set but never sent may still hold a password or a code.
    WipeSecret(worker.m_PostFields);
    worker.m_PostFields = std::move(body);
    worker.m_Cookies = session.GetCookies();
    worker.m_Transfer = servers.GetTransfer();
    // A worker that cannot start reports done with whatever these hold: never
    // let that be the previous request's answer.
    worker.m_Code = 0;
    worker.m_Response.clear();
}
