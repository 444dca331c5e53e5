#pragma once

/// The main window's heartbeat counts, apart from the window so that a test
/// drives them tick by tick: idle seconds, ticks since the last session check
/// and since the last server-time request. The window calls Tick() once a
/// second and does what the returned turns ask for. GUI thread only.
class HeartbeatCounters
{
public:
    /// Quiet ticks tolerated before the idle PIN logout (it comes on the next).
    static constexpr int IdleLogoutTicks = 300;
    /// Ticks between session checks (the check comes on the next).
    static constexpr int SessionCheckTicks = 10;
    /// Ticks between server-time requests (the request comes on the next).
    static constexpr int ServerTimeTicks = 30;

    /// What one tick asks the window to do.
    struct Turns
    {
        /// Log the trading PIN out: the user was idle too long and asked for it.
        bool idleLogout = false;
        /// Check the session ("isLogin") when no check is out yet.
        bool sessionCheck = false;
        /// Ask for the server's time ("idxTime") when no request is out yet.
        bool serverTime = false;
    };

    /// One second: counts, and says whose turn it is. `logoutAfterIdle` is
    /// the user's setting; without it the idle count never logs out.
    Turns Tick(bool logoutAfterIdle);

    /// A key or a mouse event: the user is there.
    void OnActivity() { m_IdleTicks = 0; }
    /// While a check is out or a quit prompt is open the session is not
    /// checked; the count goes on meanwhile.
    void SetSessionCheckEnabled(bool enabled) { m_SessionCheckEnabled = enabled ? 1 : 0; }
    /// The next tick checks the session (the user stayed after the quit prompt).
    void CheckSessionNext()
    {
        m_SessionCheckEnabled = 1;
        m_SessionCheckTicks = SessionCheckTicks;
    }

    int GetIdleTicks() const { return m_IdleTicks; }
    int GetSessionCheckTicks() const { return m_SessionCheckTicks; }
    /// 1 when the next turn may check the session.
    int GetSessionCheckEnabled() const { return m_SessionCheckEnabled; }
    int GetServerTimeTicks() const { return m_ServerTimeTicks; }

private:
    int m_IdleTicks = 0;
    int m_SessionCheckTicks = 0;
    int m_SessionCheckEnabled = 0;
    /// The first request goes out on the second tick.
    int m_ServerTimeTicks = ServerTimeTicks - 1;
};
