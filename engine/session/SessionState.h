#pragma once

/// Where the session stands. The values are the numbers the login and
/// heartbeat replies are read into and that callers store and compare; 2 is
/// never used.
enum class SessionState : int
{
    /// Not logged in, or the last login failed.
    LoggedOut = 0,
    LoggedIn = 1,
    /// The heartbeat says the session is over.
    Expired = 3,
    /// The heartbeat got no answer from the server.
    NoAnswer = 4,
    /// Logged in; the server advises a password change (the password is about to expire).
    PasswordChangeAdvised = 5,
    /// The password expired: it must be changed before a login.
    PasswordExpired = 6,
    /// First use of the account: a new password must be set.
    FirstUse = 7,
    /// A second factor is needed, starting with the device step.
    SecondFactorDevice = 8,
    /// A second factor is needed, starting with the choice of delivery.
    SecondFactorDelivery = 9,
};

/// True in the two states in which the engine thread keeps the stream open.
constexpr bool AllowsStream(SessionState state)
{
    return state == SessionState::LoggedIn || state == SessionState::PasswordChangeAdvised;
}
