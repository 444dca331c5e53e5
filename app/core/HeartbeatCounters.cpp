/*
 * Advances three counters per tick and reports those past their limit, starting them again from
 * zero.
 */
#include "app/core/HeartbeatCounters.h"

HeartbeatCounters::Turns HeartbeatCounters::Tick(bool logoutAfterIdle)
{
    Turns turns;
    // Counts without the setting too, so switching it on after 400 quiet ticks logs out on the
    // next one.
    ++m_IdleTicks;
    if (logoutAfterIdle && m_IdleTicks > IdleLogoutTicks)
    {
        m_IdleTicks = 0;
        turns.idleLogout = true;
    }

    ++m_SessionCheckTicks;
    // While checks are disabled an overdue count is kept, so the check comes on the first tick
    // after they are enabled.
    if (m_SessionCheckTicks > SessionCheckTicks && m_SessionCheckEnabled > 0)
    {
        turns.sessionCheck = true;
        m_SessionCheckTicks = 0;
    }

    ++m_ServerTimeTicks;
    if (m_ServerTimeTicks > ServerTimeTicks)
    {
        turns.serverTime = true;
        m_ServerTimeTicks = 0;
    }
    return turns;
}
