/*
 * Translates a message for display and passes messages from a waiting worker to the polling GUI
 * thread. Show parks the worker on the condition variable until Shown clears the pending message
 * or Cancel sets the stop flag. That flag outlives the wait, so later calls to Show return false
 * until Reset.
 */
#include "launcher/WorkerPrompts.h"

#include <wx/translation.h>

wxString WorkerPrompt::Compose() const
{
    wxString message = wxGetTranslation(wxString::FromUTF8(text));
    // Replaced rather than formatted: a translation that lost its "%s" must
    // not make printf read an argument that is not there.
    message.Replace("%s", wxString::FromUTF8(argument), false);
    if (!detail.empty())
        message << "\n\n" << wxString::FromUTF8(detail);
    return message;
}

bool WorkerPrompts::Show(WorkerPrompt prompt)
{
    std::unique_lock lock(m_lock);
    if (m_cancelled)
        return false;
    // Reset leaves the count alone, so a late Shown for an earlier message cannot match, and
    // dismiss, a newer one.
    prompt.number = ++m_count;
    const std::uint64_t number = prompt.number;
    m_pending = std::move(prompt);
    m_changed.wait(lock, [&] { return m_cancelled || !m_pending || m_pending->number != number; });
    const bool shown = !m_cancelled;
    m_pending.reset();
    return shown;
}

std::optional<WorkerPrompt> WorkerPrompts::Pending() const
{
    const std::lock_guard lock(m_lock);
    return m_pending;
}

void WorkerPrompts::Shown(std::uint64_t number)
{
    {
        const std::lock_guard lock(m_lock);
        if (!m_pending || m_pending->number != number)
            return;
        m_pending.reset();
    }
    m_changed.notify_all();
}

void WorkerPrompts::Cancel()
{
    {
        const std::lock_guard lock(m_lock);
        m_cancelled = true;
    }
    m_changed.notify_all();
}

void WorkerPrompts::Reset()
{
    const std::lock_guard lock(m_lock);
    m_cancelled = false;
    m_pending.reset();
}
