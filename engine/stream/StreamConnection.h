#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/stream/StreamSocket.h"

/// The connection to the stream server: where it goes, how it is paced, the
/// open socket and the one lock every write to it passes through.
///
/// The engine thread opens and closes the socket (Attach, MarkLoggedIn,
/// Close); any thread sends through Send, which writes only while logged in.
/// The server and the timing may be changed from any thread at any time:
/// the engine thread reads them at its next connect.
class StreamConnection
{
public:
    struct Endpoint
    {
        std::string m_Host;
        std::string m_Port;
    };

    /// Pacing of the engine thread's connection; tests shorten it.
    struct Timing
    {
        /// How long one connect attempt may take before the next one.
        std::chrono::milliseconds ConnectTimeout{10000};
        /// A keep-alive goes out when more than this has passed since the
        /// connect or the last keep-alive ...
        std::chrono::milliseconds KeepAliveInterval{300000};
        /// ... checked once every KeepAliveCheckPasses + 1 read passes.
        int KeepAliveCheckPasses = 100;
    };

    /// Host and port of the stream server. Any thread.
    void SetServer(const std::string& host, const std::string& port);
    Endpoint GetServer() const;
    void SetTiming(const Timing& timing);
    Timing GetTiming() const;

    /// 1 while a stream login has been sent on the open socket, else 0. Any thread.
    int GetConnected() const { return m_Connected.load(); }
    bool IsConnected() const { return m_Connected.load() == 1; }

    /// Puts a freshly opened socket in place, not yet logged in unless
    /// `loggedIn` says the login went out another way. Engine thread, or a
    /// test standing in for it.
    void Attach(std::unique_ptr<StreamSocket> socket, bool loggedIn = false);
    /// Sends the login frame on the attached socket; on success the
    /// connection counts as logged in and Send starts writing. Engine thread.
    bool SendLogin(const std::uint8_t* frame, int length);
    /// Closes the socket; Send stops writing. Engine thread.
    void Close();
    /// True while a socket is attached. Any thread.
    bool HasSocket() const;

    /// Writes one frame while logged in; a frame that cannot go out is
    /// dropped (the engine thread notices a broken line, reconnects and
    /// resubscribes). Any thread; never together with a table's lock.
    void Send(const std::uint8_t* frame, int length);

    /// The machine's local IPv4 address as dotted text, found by the engine
    /// thread ("127.0.0.1" when none). Any thread.
    std::string GetLocalIp() const;
    void SetLocalIp(const std::string& ip);

    /// Marks connecting or a keep-alive, as the engine thread's clock goes. Engine thread.
    void MarkReceived(std::chrono::steady_clock::time_point when) { m_LastReceive = when; }
    void MarkKeepAlive(std::chrono::steady_clock::time_point when) { m_LastKeepAlive = when; }
    std::chrono::steady_clock::time_point GetLastReceive() const { return m_LastReceive; }
    std::chrono::steady_clock::time_point GetLastKeepAlive() const { return m_LastKeepAlive; }

private:
    mutable std::mutex m_SettingsLock;
    Endpoint m_Server;
    Timing m_Timing;
    std::string m_LocalIp = "127.0.0.1";

    /// Serialises every write to m_Socket and its replacement; never held
    /// together with a table's lock.
    mutable std::mutex m_SendLock;
    std::unique_ptr<StreamSocket> m_Socket;
    std::atomic<int> m_Connected{0};

    std::chrono::steady_clock::time_point m_LastReceive = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_LastKeepAlive = m_LastReceive;
};
