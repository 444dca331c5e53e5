#pragma once

#include <ctime>
#include <optional>

#include "tests/support/ScopedEnv.h"

/// The test process's time zone while it lives; the C library reads the zone
/// again as it comes and as it goes.
class ProcessZone
{
public:
    explicit ProcessZone(const char* zone) : m_Zone(std::in_place, "TZ", zone) { tzset(); }
    ~ProcessZone()
    {
        m_Zone.reset();
        tzset();
    }
    ProcessZone(const ProcessZone&) = delete;
    ProcessZone& operator=(const ProcessZone&) = delete;

private:
    std::optional<ScopedEnv> m_Zone;
};
