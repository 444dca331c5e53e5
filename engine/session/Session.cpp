/*
 * Keeps the session's texts and flags behind one mutex, so that threads exchange them only as
 * copies. Single fields go through the Copy and Store helpers, while methods that change several
 * fields hold the lock themselves for the whole change. The mutex is not recursive: code that
 * already holds it must not call another locking method of the same session. Two getter calls are
 * two holds, so a writer may run between them.
 */
#include "engine/session/Session.h"

namespace
{
using MutexLock = std::lock_guard<std::mutex>;

// The returned copy is made before the guard is destroyed, so the caller never reads the shared
// field unlocked.
template <typename T>
T Copy(std::mutex& lock, const T& value)
{
    MutexLock guard(lock);
    return value;
}

// The new value arrives by value, so any copying is done before the lock is taken and only a move
// happens under it.
template <typename T>
void Store(std::mutex& lock, T& field, T value)
{
    MutexLock guard(lock);
    field = std::move(value);
}
} // namespace

std::string Session::GetMessage() const
{
    return Copy(m_Lock, m_Message);
}

void Session::SetMessage(std::string message)
{
    Store(m_Lock, m_Message, std::move(message));
}

std::string Session::GetUserId() const
{
    return Copy(m_Lock, m_UserId);
}

std::string Session::GetSessionId() const
{
    return Copy(m_Lock, m_SessionId);
}

std::vector<std::string> Session::GetCookies() const
{
    return Copy(m_Lock, m_Cookies);
}

void Session::Begin(std::string user, std::vector<std::string> cookies, std::string sessionId)
{
    // One hold for all three fields keeps a reader from finding the new user while the old cookies
    // are still being replaced.
    MutexLock guard(m_Lock);
    m_UserId = std::move(user);
    m_Cookies = std::move(cookies);
    m_SessionId = std::move(sessionId);
}

void Session::ForgetCredentials()
{
    // The user id is left in place, so GetUserId still answers after a logout.
    MutexLock guard(m_Lock);
    m_Cookies.clear();
    m_SessionId.clear();
}

Session::SecondFactor Session::GetSecondFactor() const
{
    return Copy(m_Lock, m_SecondFactor);
}

void Session::SetAvailableMethods(std::string methods)
{
    Store(m_Lock, m_SecondFactor.m_AvailableMethods, std::move(methods));
}

void Session::SetChallenge(std::string token, std::string reason)
{
    // The token and its reason change together; the available methods have their own setter and
    // stay as they were.
    MutexLock guard(m_Lock);
    m_SecondFactor.m_AuthChallengeToken = std::move(token);
    m_SecondFactor.m_TwoFactorReason = std::move(reason);
}

Session::Device Session::GetDevice() const
{
    return Copy(m_Lock, m_Device);
}

void Session::UpdateDevice(const Device& device)
{
    // A text that could not be read this time keeps the one read before:
    // the server knows this computer by them.
    const auto keepIfRead = [](std::string& field, const std::string& value)
    {
        // With a stored brand "A", an empty reading leaves "A" and a reading of "B" replaces it.
        if (!value.empty())
            field = value;
    };
    MutexLock guard(m_Lock);
    keepIfRead(m_Device.m_DeviceId, device.m_DeviceId);
    keepIfRead(m_Device.m_DeviceBrand, device.m_DeviceBrand);
    keepIfRead(m_Device.m_DeviceModel, device.m_DeviceModel);
    keepIfRead(m_Device.m_DeviceGivenName, device.m_DeviceGivenName);
    m_Device.m_OsVersion = device.m_OsVersion;
}

void Session::SetDevice(const Device& device)
{
    Store(m_Lock, m_Device, device);
}

std::string Session::GetDataUpdateToken() const
{
    return Copy(m_Lock, m_DataUpdateToken);
}

void Session::SetDataUpdateToken(std::string token)
{
    Store(m_Lock, m_DataUpdateToken, std::move(token));
}

std::string Session::GetPinStatusText() const
{
    return Copy(m_Lock, m_PinStatusText);
}

void Session::SetPinStatusText(std::string text)
{
    Store(m_Lock, m_PinStatusText, std::move(text));
}

std::string Session::GetServerTime() const
{
    return Copy(m_Lock, m_ServerTime);
}

void Session::SetServerTime(std::string time)
{
    Store(m_Lock, m_ServerTime, std::move(time));
}

bool Session::GetAdvancedOrderAgreed() const
{
    return Copy(m_Lock, m_AdvancedOrderAgreed);
}

void Session::SetAdvancedOrderAgreed(bool agreed)
{
    Store(m_Lock, m_AdvancedOrderAgreed, agreed);
}
