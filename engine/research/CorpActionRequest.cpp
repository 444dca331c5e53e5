/*
 * Runs one corporate-action load on a worker; a missing engine or server pointer gives -1.
 */
#include "engine/research/CorpActionRequest.h"

#include "engine/research/Research.h"

void CorpActionRequest::Run()
{
    m_Code = m_Research != nullptr && m_Servers != nullptr
                 ? m_Research->Load(m_Kind, *m_Servers, m_Numbers, &m_Stop)
                 : -1;
    m_Response.clear();
    Finish();
}
