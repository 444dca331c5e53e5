/*
 * A timer polls for the toolkit's file chooser and takes it through steps kept as flags: pointer
 * moved over it, name and Return typed, then gone or given up on. Each tick looks the chooser up
 * afresh among GTK's windows, so no pointer to it is held from one tick to the next. The flags a
 * caller reads change only in the tick handler, so nothing moves on unless an event loop is
 * running.
 */
#include "tests/support/FileDialogTyping.h"

#include <utility>

#include <gtk/gtk.h>

namespace
{
constexpr int kTickMilliseconds = 20;

/// The toolkit's file chooser on the screen now, if any: the toolkit's file
/// dialog is no wx top-level window, only GTK lists it.
GtkWindow* ShownFileChooser()
{
    GtkWindow* shown = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* at = windows; at != nullptr && shown == nullptr; at = at->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(at->data) && gtk_widget_get_mapped(GTK_WIDGET(at->data)))
            shown = GTK_WINDOW(at->data);
    g_list_free(windows);
    return shown;
}

/// The text field that has the keyboard in `chooser`; null for none.
GtkEntry* FocusedField(GtkWindow* chooser)
{
    GtkWidget* focus = gtk_window_get_focus(chooser);
    return focus != nullptr && GTK_IS_ENTRY(focus) ? GTK_ENTRY(focus) : nullptr;
}
} // namespace

FileDialogTyping::FileDialogTyping(std::string name, std::chrono::milliseconds patience)
    : m_Name(std::move(name)), m_Patience(patience)
{
    m_Timer.Bind(wxEVT_TIMER, &FileDialogTyping::OnTick, this);
    m_Timer.Start(kTickMilliseconds);
}

FileDialogTyping::~FileDialogTyping()
{
    m_Timer.Stop();
    m_Timer.Unbind(wxEVT_TIMER, &FileDialogTyping::OnTick, this);
}

void FileDialogTyping::OnTick(wxTimerEvent& /*event*/)
{
    GtkWindow* chooser = ShownFileChooser();
    if (m_Typed)
    {
        if (chooser == nullptr)
        {
            m_Gone = true;
            m_Timer.Stop();
        }
        else if (!m_Lost && std::chrono::steady_clock::now() - m_ReturnAt > m_Patience)
        {
            m_Lost = true;
            GtkEntry* field = FocusedField(chooser);
            m_ShownName = field != nullptr ? gtk_entry_get_text(field) : "(no field)";
            // As the Cancel button answers.
            gtk_dialog_response(GTK_DIALOG(chooser), GTK_RESPONSE_CANCEL);
        }
        return;
    }
    if (chooser == nullptr)
        return;
    if (!m_PointerOver)
    {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gtk_widget_get_window(GTK_WIDGET(chooser)), &frame);
        m_Input.MouseMove(wxPoint(frame.x + frame.width / 2, frame.y + frame.height / 2));
        m_PointerOver = true;
        return;
    }
    if (!gtk_window_is_active(chooser) || FocusedField(chooser) == nullptr)
        return;
    // m_Typed is set only after the last key, so a tick running during the typing would start the
    // name again; the stopped timer rules that out.
    m_Timer.Stop();
    for (const char key : m_Name)
        m_Input.Char(key);
    m_Input.Char(WXK_RETURN);
    m_ReturnAt = std::chrono::steady_clock::now();
    m_Typed = true;
    m_Timer.Start(kTickMilliseconds);
}
