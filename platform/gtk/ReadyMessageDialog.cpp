#include "platform/gtk/ReadyMessageDialog.h"

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

namespace
{
/// What makes one toolkit box differ from another before it is filled.
struct BoxKind
{
    GtkMessageType type;
    GtkButtonsType buttons;
    /// Given before the box is first measured: the default button is drawn
    /// wider, and a box told later would show narrower for a moment.
    GtkResponseType defaultResponse;
};

constexpr GtkResponseType kDefaults[] = {GTK_RESPONSE_NONE, GTK_RESPONSE_CANCEL, GTK_RESPONSE_NO,
                                         GTK_RESPONSE_YES};

int KeyOf(const BoxKind& kind)
{
    int at = 0;
    while (kDefaults[at] != kind.defaultResponse)
        ++at;
    return (at * 16 + static_cast<int>(kind.type)) * 16 + static_cast<int>(kind.buttons);
}

BoxKind KindOfKey(int key)
{
    return BoxKind{static_cast<GtkMessageType>(key / 16 % 16), static_cast<GtkButtonsType>(key % 16),
                   kDefaults[key / 256]};
}

// The default answer as the toolkit's wxMessageDialog gives it.
GtkResponseType DefaultResponse(long style)
{
    if ((style & wxCANCEL_DEFAULT) != 0)
        return GTK_RESPONSE_CANCEL;
    if ((style & wxNO_DEFAULT) != 0)
        return GTK_RESPONSE_NO;
    if ((style & wxYES_NO) != 0)
        return GTK_RESPONSE_YES;
    return GTK_RESPONSE_NONE;
}

/// The kind of box the toolkit's wxMessageDialog makes for `dialog`, when
/// it is one that gtk_message_dialog_new makes whole; otherwise none.
std::optional<BoxKind> KindOf(const wxMessageDialog& dialog, bool extended)
{
    const long style = dialog.GetMessageDialogStyle();
    if (dialog.HasCustomLabels() || extended || (style & (wxHELP | wxSTAY_ON_TOP)) != 0)
        return std::nullopt;
    GtkButtonsType buttons = GTK_BUTTONS_NONE;
    if ((style & wxYES_NO) != 0)
    {
        if ((style & wxCANCEL) != 0)
            return std::nullopt;
        buttons = GTK_BUTTONS_YES_NO;
    }
    else if ((style & wxOK) != 0)
        buttons = (style & wxCANCEL) != 0 ? GTK_BUTTONS_OK_CANCEL : GTK_BUTTONS_OK;
    else
        return std::nullopt;
    const GtkResponseType defaultResponse = DefaultResponse(style);
    switch (dialog.GetEffectiveIcon())
    {
    case wxICON_WARNING:
        return BoxKind{GTK_MESSAGE_WARNING, buttons, defaultResponse};
    case wxICON_ERROR:
        return BoxKind{GTK_MESSAGE_ERROR, buttons, defaultResponse};
    case wxICON_INFORMATION:
        return BoxKind{GTK_MESSAGE_INFO, buttons, defaultResponse};
    case wxICON_QUESTION:
        return BoxKind{GTK_MESSAGE_QUESTION, buttons, defaultResponse};
    default:
        return std::nullopt;
    }
}

/// The boxes made ahead, one a kind, each holding the reference that the
/// toolkit's ShowModal gives up once the box is answered; and the idle
/// calls that make them.
struct ReadyBoxes
{
    std::map<int, GtkWidget*> ready;
    std::map<int, guint> pending;
};

ReadyBoxes& Boxes()
{
    static ReadyBoxes boxes;
    return boxes;
}

gboolean MakeBox(gpointer data)
{
    const int key = GPOINTER_TO_INT(data);
    ReadyBoxes& boxes = Boxes();
    boxes.pending.erase(key);
    if (boxes.ready.count(key) == 0)
    {
        // As the toolkit's wxMessageDialog makes it, its parent and text
        // given when it is shown; realized, so that the window on the
        // display (and its icons and hints) exists by then.
        const BoxKind kind = KindOfKey(key);
        GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, kind.type, kind.buttons, "%s", "");
        g_object_ref(box);
        if (kind.defaultResponse != GTK_RESPONSE_NONE)
            gtk_dialog_set_default_response(GTK_DIALOG(box), kind.defaultResponse);
        gtk_widget_realize(box);
        boxes.ready.emplace(key, box);
    }
    return G_SOURCE_REMOVE;
}

void Schedule(const BoxKind& kind)
{
    ReadyBoxes& boxes = Boxes();
    const int key = KeyOf(kind);
    if (boxes.ready.count(key) != 0 || boxes.pending.count(key) != 0)
        return;
    // Below the display's events and redraws: made while nothing waits.
    boxes.pending.emplace(key, g_idle_add_full(G_PRIORITY_LOW, MakeBox, GINT_TO_POINTER(key), nullptr));
}

GtkWidget* Take(const BoxKind& kind)
{
    ReadyBoxes& boxes = Boxes();
    const auto found = boxes.ready.find(KeyOf(kind));
    if (found == boxes.ready.end())
        return nullptr;
    GtkWidget* box = found->second;
    boxes.ready.erase(found);
    return box;
}
/// Holds the repaints of the program's other windows from the moment the
/// box is on the display to the end of its first paint. Without a
/// compositor the windows a closed dialog lay over (the order form, the
/// confirmation) are repainted then, and the toolkit paints them first:
/// the box stood blank for the ten milliseconds they take.
class FirstPaintFirst
{
public:
    explicit FirstPaintFirst(GtkWidget* box) : m_Box(GTK_WIDGET(g_object_ref(box)))
    {
        m_OnMap = g_signal_connect(m_Box, "map-event", G_CALLBACK(OnMap), this);
        m_OnDraw = g_signal_connect_after(m_Box, "draw", G_CALLBACK(OnDrawn), this);
        m_OnUnmap = g_signal_connect(m_Box, "unmap", G_CALLBACK(OnUnmap), this);
    }
    ~FirstPaintFirst()
    {
        Thaw();
        for (const gulong handler : {m_OnMap, m_OnDraw, m_OnUnmap})
            if (g_signal_handler_is_connected(m_Box, handler))
                g_signal_handler_disconnect(m_Box, handler);
        g_object_unref(m_Box);
    }
    FirstPaintFirst(const FirstPaintFirst&) = delete;
    FirstPaintFirst& operator=(const FirstPaintFirst&) = delete;

private:
    static gboolean OnMap(GtkWidget*, GdkEvent*, gpointer self)
    {
        static_cast<FirstPaintFirst*>(self)->Freeze();
        return FALSE;
    }
    static gboolean OnDrawn(GtkWidget*, cairo_t*, gpointer self)
    {
        static_cast<FirstPaintFirst*>(self)->Thaw();
        return FALSE;
    }
    static void OnUnmap(GtkWidget*, gpointer self) { static_cast<FirstPaintFirst*>(self)->Thaw(); }

    void Freeze()
    {
        if (m_Painted)
            return;
        GList* windows = gtk_window_list_toplevels();
        for (GList* at = windows; at != nullptr; at = at->next)
        {
            GtkWidget* window = GTK_WIDGET(at->data);
            GdkWindow* shown = gtk_widget_get_window(window);
            if (window == m_Box || shown == nullptr || !gtk_widget_get_mapped(window))
                continue;
            gdk_window_freeze_updates(shown);
            m_Frozen.push_back(GDK_WINDOW(g_object_ref(shown)));
        }
        g_list_free(windows);
    }
    void Thaw()
    {
        m_Painted = true;
        for (GdkWindow* window : std::exchange(m_Frozen, {}))
        {
            if (!gdk_window_is_destroyed(window))
                gdk_window_thaw_updates(window);
            g_object_unref(window);
        }
    }

    GtkWidget* m_Box;
    gulong m_OnMap = 0;
    gulong m_OnDraw = 0;
    gulong m_OnUnmap = 0;
    std::vector<GdkWindow*> m_Frozen;
    bool m_Painted = false;
};
} // namespace

ReadyMessageDialog::ReadyMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption,
                                       long style)
    : wxMessageDialog(parent, message, caption, style)
{
}

ReadyMessageDialog::~ReadyMessageDialog()
{
    // A kept box nobody took is torn down with its dialog.
    if (const std::function<void()> teardown = TakeKeptBox())
        teardown();
}

int ReadyMessageDialog::ShowModal()
{
    const std::optional<BoxKind> kind = KindOf(*this, !m_extendedMessage.empty());
    if (kind && m_widget == nullptr)
        m_widget = Take(*kind);
    if (m_widget != nullptr)
    {
        // What the toolkit's wxMessageDialog gives the box it makes, beside
        // its kind (the default answer among it).
        g_object_set(m_widget, "text", static_cast<const char*>(m_message.utf8_str()), nullptr);
        gtk_window_set_transient_for(GTK_WINDOW(m_widget),
                                     m_parent != nullptr ? GTK_WINDOW(m_parent->m_widget) : nullptr);
        if (m_caption != wxMessageBoxCaptionStr)
            gtk_window_set_title(GTK_WINDOW(m_widget), static_cast<const char*>(m_caption.utf8_str()));
    }
    std::optional<FirstPaintFirst> firstPaint;
    if (m_widget != nullptr)
        firstPaint.emplace(m_widget);
    // Shows the box it finds and answers, destroys and lets it go as one of its own.
    const int code = wxMessageDialog::ShowModal();
    if (kind)
        Schedule(*kind);
    return code;
}

void ReadyMessageDialog::KeepPastItsAnswer()
{
    if (m_widget == nullptr || m_Kept != nullptr || !gtk_widget_get_visible(m_widget))
        return;
    GtkWidget* box = m_widget;
    gtk_widget_hide(box);
    // As the toolkit does before it destroys the box: nothing of this
    // dialog's is called once it has gone.
    g_signal_handlers_disconnect_matched(box, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    // The toolkit's ShowModal disconnects, destroys and lets go of what it
    // holds once its run returns: a stand-in, while the box stays (with the
    // reference it would have let go) until TakeKeptBox's teardown.
    m_widget = GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr)));
    m_Kept = box;
}

std::function<void()> ReadyMessageDialog::TakeKeptBox()
{
    GtkWidget* box = static_cast<GtkWidget*>(std::exchange(m_Kept, nullptr));
    if (box == nullptr)
        return {};
    return [box]
    {
        gtk_widget_destroy(box);
        g_object_unref(box);
    };
}

void ReadyMessageDialog::MakeAhead(long style)
{
    const wxMessageDialog shape(nullptr, wxString(), wxString(), style);
    if (const std::optional<BoxKind> kind = KindOf(shape, false))
        Schedule(*kind);
}

void ReadyMessageDialog::DropAll()
{
    ReadyBoxes& boxes = Boxes();
    for (const auto& [key, source] : boxes.pending)
        g_source_remove(source);
    boxes.pending.clear();
    for (const auto& [key, box] : boxes.ready)
    {
        gtk_widget_destroy(box);
        g_object_unref(box);
    }
    boxes.ready.clear();
}
