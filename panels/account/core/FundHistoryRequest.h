#pragma once

#include <string>

#include "transport/HttpTransport.h"
#include "transport/thread_request.h"

/// The broker's fund-history service under the trading host.
inline constexpr const char* kFundHistoryPath = "/tk2/dp/fundHistory";

/// One fund-activity list request: a JSON POST of the body (FundHistoryBody)
/// to the fund-history service with the session's cookie lines. The owner
/// sets m_Url (the trading host's secure URL of kFundHistoryPath), the
/// cookies, the transfer settings and the body before each Start(). An empty
/// body sends nothing: the run ends done and leaves the reply as it was.
class FundHistoryRequest : public thread_wrapper::json_request
{
public:
    std::string m_Url;
    CookieList m_Cookies;

protected:
    void Run() override;
};
