/*
 * Works through the logo list in order, checking the stop flag before each entry and counting only
 * real downloads.
 */
#include "products/funds/core/ReTIKOLogoRequest.h"

namespace thread_wrapper
{

void ReTIKOLogoRequest::Run()
{
    int fetched = 0;
    for (const FundLogoDownload& logo : m_Logos)
    {
        if (m_Stop.load())
            break;
        if (CacheDownload(logo.url, logo.file, m_Transfer, &m_Stop) == CacheFetch::Fetched)
            ++fetched;
    }
    m_Code = fetched;
    Finish();
}

} // namespace thread_wrapper
