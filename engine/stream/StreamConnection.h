#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/stream/StreamClock.h"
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
        /// ... checked once every KeepAliveCheckPasses + 1 read passes, and
        /// at the latest once KeepAliveCheckPeriod has passed since the last
        /// check (the time 100 idle passes take), however long passes last.
        int KeepAliveCheckPasses = 100;
        std::chrono::milliseconds KeepAliveCheckPeriod{10000};
        /// After a read pass the thread waits on the socket for more: at most
        /// this long when the pass received data ...
        std::chrono::milliseconds AfterDataWait{10};
        /// ... and at most this long when it found nothing. Data ends either
        /// wait at once, and so does a stop.
        std::chrono::milliseconds IdleWait{100};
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

    /// The clock the keep-alive is paced by (the steady clock unless a test
    /// sets its own; it must outlive its use). Any thread.
    void SetClock(const StreamClock& clock) { m_Clock.store(&clock); }
    StreamClock::TimePoint Now() const { return m_Clock.load()->Now(); }

    /// Marks connecting or a keep-alive, as the engine thread's clock goes. Engine thread.
    void MarkReceived(StreamClock::TimePoint when) { m_LastReceive = when; }
    void MarkKeepAlive(StreamClock::TimePoint when) { m_LastKeepAlive = when; }
    StreamClock::TimePoint GetLastReceive() const { return m_LastReceive; }
    StreamClock::TimePoint GetLastKeepAlive() const { return m_LastKeepAlive; }

    /// How far the engine thread has come: passes of its loop and connect
    /// attempts since the engine was made. The engine thread counts; any
    /// thread reads (tests wait on them instead of sleeping).
    void CountPass() { m_Passes.fetch_add(1); }
    void CountConnectAttempt() { m_ConnectAttempts.fetch_add(1); }
    std::uint64_t GetPasses() const { return m_Passes.load(); }
    std::uint64_t GetConnectAttempts() const { return m_ConnectAttempts.load(); }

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

    std::atomic<const StreamClock*> m_Clock{&StreamClock::Steady()};
    StreamClock::TimePoint m_LastReceive = StreamClock::Steady().Now();
    StreamClock::TimePoint m_LastKeepAlive = m_LastReceive;
    std::atomic<std::uint64_t> m_Passes{0};
    std::atomic<std::uint64_t> m_ConnectAttempts{0};
};
