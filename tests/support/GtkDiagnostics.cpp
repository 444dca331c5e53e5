/*
 * Copies GTK's warnings and criticals into the living GtkDiagnostics object and hands every
 * message on to GLib's default writer. The log writer finds the object through g_Current, which
 * the constructor sets and the destructor clears. One mutex guards both that pointer and the kept
 * messages, so a message logged on another thread is either stored in a living object or not kept.
 */
#include "tests/support/GtkDiagnostics.h"

#include <cstring>
#include <mutex>
#include <utility>

#include <glib.h>

namespace
{
std::mutex g_Lock;
GtkDiagnostics* g_Current = nullptr;

const char* FieldText(const GLogField* fields, gsize count, const char* key)
{
    // GLib marks a null-terminated string with a negative length. A field with an explicit length
    // may have no terminator, so it is passed over and reads as absent.
    for (gsize i = 0; i < count; ++i)
        if (std::strcmp(fields[i].key, key) == 0 && fields[i].length < 0)
            return static_cast<const char*>(fields[i].value);
    return nullptr;
}

// GTK 3 logs through GLib's structured log, which passes by the handlers of
// g_log_set_handler: only a writer sees its messages.
GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data)
{
    const char* domain = FieldText(fields, count, "GLIB_DOMAIN");
    const bool critical = (level & G_LOG_LEVEL_CRITICAL) != 0;
    if (domain != nullptr && std::strcmp(domain, "Gtk") == 0 &&
        (critical || (level & G_LOG_LEVEL_WARNING) != 0))
    {
        const char* message = FieldText(fields, count, "MESSAGE");
        const std::lock_guard<std::mutex> lock(g_Lock);
        if (g_Current != nullptr)
            g_Current->Keep((critical ? "Gtk-CRITICAL: " : "Gtk-WARNING: ") +
                            std::string(message != nullptr ? message : ""));
    }
    return g_log_writer_default(level, fields, count, data);
}
} // namespace

GtkDiagnostics::GtkDiagnostics()
{
    static std::once_flag installed;
    std::call_once(installed, [] { g_log_set_writer_func(WriteLog, nullptr, nullptr); });
    const std::lock_guard<std::mutex> lock(g_Lock);
    g_Current = this;
}

GtkDiagnostics::~GtkDiagnostics()
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    g_Current = nullptr;
}

std::vector<std::string> GtkDiagnostics::Messages() const
{
    const std::lock_guard<std::mutex> lock(g_Lock);
    return m_Messages;
}

std::vector<std::string> GtkDiagnostics::Naming(const std::string& text) const
{
    std::vector<std::string> naming;
    // Messages() returns a copy made under the lock, so moving strings out of it leaves the kept
    // ones whole.
    for (std::string& message : Messages())
        if (message.find(text) != std::string::npos)
            naming.push_back(std::move(message));
    return naming;
}
