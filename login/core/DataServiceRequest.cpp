#include "login/core/DataServiceRequest.h"

#include "engine/TIKOProClass.h"
#include "engine/servers/ServerSettings.h"
#include "transport/WipeSecret.h"

void PrepareDataServiceRequest(thread_wrapper::postrequest_thread& worker, const TIKOProClass& engine,
                               std::string_view requestName, std::string body)
{
    const TIKOProClass::ServerSettings servers = engine.GetServerSettings();
    worker.m_Url = servers.SecureUrl(servers.m_DataURL + "?request=" + std::string(requestName));
    // A body that was set but never sent may still hold a password or a code.
    WipeSecret(worker.m_PostFields);
    worker.m_PostFields = std::move(body);
    worker.m_Cookies = engine.GetSessionCookies();
    worker.m_Transfer = engine.GetTransferSettings();
    // A worker that cannot start reports done with whatever these hold: never
    // let that be the previous request's answer.
    worker.m_Code = 0;
    worker.m_Response.clear();
}
