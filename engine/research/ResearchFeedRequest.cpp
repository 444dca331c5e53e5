/*
 * Runs one research fetch on the worker, giving -1 if either pointer is unset.
 */
#include "engine/research/ResearchFeedRequest.h"

#include "engine/research/Research.h"

void ResearchFeedRequest::Run()
{
    m_Code =
        m_Research != nullptr && m_Servers != nullptr ? m_Research->Fetch(m_Kind, *m_Servers, &m_Stop) : -1;
    m_Response.clear();
    Finish();
}
