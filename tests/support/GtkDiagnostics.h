#pragma once

#include <string>
#include <utility>
#include <vector>

/// The warnings and criticals GTK logs while one lives: each is kept here
/// and still printed on the terminal as before. One at a time. GTK may log
/// on any thread; read the messages on the GUI thread.
///
/// The first one installs the test program's GLib log writer, which stays
/// for the process (GLib takes one writer per process).
class GtkDiagnostics
{
public:
    GtkDiagnostics();
    ~GtkDiagnostics();
    GtkDiagnostics(const GtkDiagnostics&) = delete;
    GtkDiagnostics& operator=(const GtkDiagnostics&) = delete;

    /// Every message so far, as "Gtk-CRITICAL: <text>" or "Gtk-WARNING: <text>".
    std::vector<std::string> Messages() const;
    /// The messages so far whose text holds `text` (a widget type such as "GtkSpinButton").
    std::vector<std::string> Naming(const std::string& text) const;

    /// The writer's entry: keeps one message (under the writer's lock).
    void Keep(std::string message) { m_Messages.push_back(std::move(message)); }

private:
    std::vector<std::string> m_Messages;
};
