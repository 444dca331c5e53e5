#pragma once

#include <vector>

#include "products/funds/core/FundProductList.h"
#include "transport/thread_request.h"

namespace thread_wrapper
{

/// The fund panel's logo cache worker: one run downloads the logos of
/// m_Logos one after another, each only while its file is missing or empty
/// (CacheDownload), into paths relative to the working directory. A failed
/// or stopped download leaves no file, so the next list tries again; a
/// Cancel() ends the run at once. m_Code is the number of logos fetched.
/// Owner protocol of thread_request.
class ReTIKOLogoRequest : public thread_request
{
public:
    /// The input: the logos to cache, in order.
    std::vector<FundLogoDownload> m_Logos;

protected:
    void Run() override;
};

} // namespace thread_wrapper
