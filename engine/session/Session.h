#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/session/SessionState.h"

/// The user's session: who is logged in, the session's cookie lines and id,
/// its state and message, the second factor's texts and how this computer
/// describes itself at login.
///
/// Every operation takes the session's own lock (the state is atomic), so
/// any thread may call any of them: the GUI thread writes after a login or
/// heartbeat reply, the engine thread reads the user and session id for the
/// stream login, request owners copy the cookie lines. Texts come out as
/// copies. The session id and the cookie lines (which carry it) are secrets:
/// never logged, written to files or shown.
class Session
{
public:
    /// What the login reply asked for when it wanted a second factor.
    struct SecondFactor
    {
        std::string m_AuthChallengeToken;
        /// JSON text: an array of {"method": ...} objects.
        std::string m_AvailableMethods;
        std::string m_TwoFactorReason;
    };

    /// How this computer describes itself at login.
    struct Device
    {
        std::string m_DeviceId;
        std::string m_DeviceGivenName;
        std::string m_OsVersion;
        std::string m_DeviceBrand;
        std::string m_DeviceModel;
    };

    SessionState GetState() const { return m_State.load(); }
    void SetState(SessionState state) { m_State.store(state); }
    /// The text that goes with the state: a failure, the next second-factor step, or a notice.
    std::string GetMessage() const;
    void SetMessage(std::string message);

    std::string GetUserId() const;
    std::string GetSessionId() const;
    /// The session's cookie lines (libcurl's cookie-list form), oldest first.
    std::vector<std::string> GetCookies() const;
    /// Replaces the user, the cookie lines and the session id at once: a
    /// login attempt, whatever its reply says.
    void Begin(std::string user, std::vector<std::string> cookies, std::string sessionId);
    /// Forgets the cookie lines and the session id (logout); the state stays.
    void ForgetCredentials();

    SecondFactor GetSecondFactor() const;
    void SetAvailableMethods(std::string methods);
    void SetChallenge(std::string token, std::string reason);

    Device GetDevice() const;
    /// Takes every non-empty text of `device`; the OS version also when empty.
    void UpdateDevice(const Device& device);
    /// Replaces all five texts.
    void SetDevice(const Device& device);

    /// "false", "true" or a token.
    std::string GetDataUpdateToken() const;
    void SetDataUpdateToken(std::string token);
    std::string GetPinStatusText() const;
    void SetPinStatusText(std::string text);
    /// "%Y-%m-%d %H:%M:%S"
    std::string GetServerTime() const;
    void SetServerTime(std::string time);
    bool GetAdvancedOrderAgreed() const;
    void SetAdvancedOrderAgreed(bool agreed);

private:
    mutable std::mutex m_Lock;
    std::atomic<SessionState> m_State{SessionState::LoggedOut};
    std::string m_Message;
    std::string m_UserId;
    std::string m_SessionId;
    std::vector<std::string> m_Cookies;
    SecondFactor m_SecondFactor;
    Device m_Device;
    std::string m_DataUpdateToken;
    std::string m_PinStatusText;
    std::string m_ServerTime;
    bool m_AdvancedOrderAgreed = false;
};
