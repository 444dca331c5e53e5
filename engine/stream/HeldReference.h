#pragma once

#include <memory>

#include "engine/reference/ReferenceCache.h"

class ReferenceData;

/// The reference facts one group of record handlers reads, kept from record
/// to record while none of the lists behind them changes: checking the
/// lists' generations costs a few atomic reads, where asking the cache for
/// every record takes its lock and a reference count. A record sees a
/// list's change as soon as it would through ReferenceCache::Current.
/// The engine thread only, as the handlers.
class HeldReference
{
public:
    explicit HeldReference(ReferenceData& reference);

    /// The facts as the lists stand now; valid until the next call.
    const ReferenceSnapshot& Get()
    {
        if (!m_Held || !m_Cache.IsCurrent(*m_Held)) [[unlikely]]
            m_Held = m_Cache.Current();
        return *m_Held;
    }

private:
    ReferenceCache& m_Cache;
    std::shared_ptr<const ReferenceSnapshot> m_Held;
};
