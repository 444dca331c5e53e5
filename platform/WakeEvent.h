#pragma once

/// A flag one thread raises and another waits on together with a socket
/// (TcpSocket::WaitReadable): once set it stays set, ending every wait at
/// once, until it is cleared. Any thread.
class WakeEvent
{
public:
    WakeEvent();
    ~WakeEvent();
    WakeEvent(const WakeEvent&) = delete;
    WakeEvent& operator=(const WakeEvent&) = delete;

    void Set();
    void Clear();

    /// The descriptor that polls readable while the flag is set (-1 when the
    /// system refused one: waits then end only by their time-out).
    int Descriptor() const { return m_Descriptor; }

private:
    int m_Descriptor;
};
