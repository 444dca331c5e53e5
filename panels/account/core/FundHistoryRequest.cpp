/*
 * Posts the prepared body with the session's cookies, publishes the reply and reaches Finish even
 * when an empty body sends nothing.
 */
#include "panels/account/core/FundHistoryRequest.h"

void FundHistoryRequest::Run()
{
    if (!m_Body.empty())
        Publish(HttpPostJson(m_Url, m_Body, m_Cookies, m_Transfer, &m_Stop), 1);
    Finish();
}
