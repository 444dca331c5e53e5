#include "platform/WakeEvent.h"

#include <cstdint>

#include <sys/eventfd.h>
#include <unistd.h>

WakeEvent::WakeEvent() : m_Descriptor(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

WakeEvent::~WakeEvent()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
}

void WakeEvent::Set()
{
    if (m_Descriptor < 0)
        return;
    const std::uint64_t one = 1;
    // A full counter (never reached by adding one per request) only means it is set already.
    [[maybe_unused]] const ssize_t written = ::write(m_Descriptor, &one, sizeof one);
}

void WakeEvent::Clear()
{
    if (m_Descriptor < 0)
        return;
    std::uint64_t count = 0;
    // Reading the counter empties it; nothing to read means it was clear.
    [[maybe_unused]] const ssize_t read = ::read(m_Descriptor, &count, sizeof count);
}
