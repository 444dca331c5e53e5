#include "ui/CustomButton.h"

#include <wx/dcbuffer.h>
#include <wx/event.h>

CustomButton::CustomButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& /*pos*/,
                           const wxSize& /*size*/, int cornerRadius)
    : m_CornerRadius(cornerRadius)
{
    // Every pixel is painted here; letting the toolkit erase first only flickers.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, wxDefaultValidator, "CustomButton");
    SetLabel(label);
    SetForegroundColour(*wxWHITE);
    SetInitialSize();

    Bind(wxEVT_PAINT, &CustomButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CustomButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CustomButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CustomButton::OnLeftUp, this);
    Bind(wxEVT_LEAVE_WINDOW, &CustomButton::OnLeave, this);
    Bind(wxEVT_KEY_DOWN, &CustomButton::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CustomButton::OnKeyUp, this);
    Bind(wxEVT_SET_FOCUS, &CustomButton::OnFocusChange, this);
    Bind(wxEVT_KILL_FOCUS, &CustomButton::OnFocusChange, this);
    Bind(wxEVT_MOTION, &CustomButton::OnSwallowMouse, this);
    Bind(wxEVT_RIGHT_DOWN, &CustomButton::OnSwallowMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &CustomButton::OnSwallowMouse, this);
}

bool CustomButton::Enable(bool enable)
{
    if (!wxControl::Enable(enable))
        return false;
    if (!enable)
    {
        m_Pressed = false;
        m_KeyDown = 0;
    }
    Refresh();
    return true;
}

wxSize CustomButton::DoGetBestClientSize() const
{
    const wxSize text = GetTextExtent(GetLabel());
    return wxSize(text.x + 24, text.y + 10);
}

void CustomButton::OnPaint(wxPaintEvent& /*event*/)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();

    wxColour face = FaceColour;
    wxColour ink = TextColour;
    if (!IsEnabled())
    {
        face = DisabledFaceColour;
        ink = TextColour.ChangeLightness(60);
    }
    else if (m_Pressed)
    {
        face = TextColour;
        ink = FaceColour;
    }
    else if (HasFocus() && FocusFaceColour.IsOk())
    {
        face = FocusFaceColour;
    }

    // The corners outside the rounded face show the owner's background.
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetBrush(wxBrush(face));
    dc.SetPen(wxPen(ink, 1));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, m_CornerRadius);

    dc.SetFont(GetFont());
    dc.SetTextForeground(ink);
    const wxString label = GetLabel();
    const wxSize text = dc.GetTextExtent(label);
    const int x = text.x < size.x ? (size.x - text.x) / 2 : 0;
    const int y = text.y < size.y ? (size.y - text.y) / 2 : 0;
    dc.DrawText(label, x, y);
}

void CustomButton::SetPressed(bool pressed)
{
    m_Pressed = pressed;
    Refresh();
    Update();
}

void CustomButton::OnLeftDown(wxMouseEvent& /*event*/)
{
    SetPressed(true);
}

void CustomButton::OnLeftUp(wxMouseEvent& event)
{
    SetPressed(false);
    // GTK keeps delivering the pointer to the window that saw the press until
    // the release, wherever the pointer is by then; only a release over the
    // button is a click.
    if (!wxRect(GetClientSize()).Contains(event.GetPosition()))
        return;
    SetFocus();
    QueueClick();
}

void CustomButton::OnLeave(wxMouseEvent& /*event*/)
{
    if (m_Pressed)
        SetPressed(false);
}

namespace
{
bool IsClickKey(int key)
{
    return key == WXK_RETURN || key == WXK_SPACE || key == WXK_NUMPAD_ENTER;
}
} // namespace

void CustomButton::OnKeyDown(wxKeyEvent& event)
{
    // Tab and Escape belong to the dialog (focus moves, the dialog cancels);
    // every other key press is the button's own.
    const int key = event.GetKeyCode();
    if (key == WXK_TAB || key == WXK_ESCAPE)
        event.Skip();
    else if (IsClickKey(key))
        m_KeyDown = key;
}

void CustomButton::OnKeyUp(wxKeyEvent& event)
{
    // A release only clicks when this button saw the press: the Return that
    // closed a message box or a prompt comes up here once the focus is back,
    // and must not click the button a second time.
    const int key = event.GetKeyCode();
    if (!IsClickKey(key) || key != m_KeyDown)
        return;
    m_KeyDown = 0;
    QueueClick();
}

void CustomButton::OnFocusChange(wxFocusEvent& event)
{
    m_KeyDown = 0;
    Refresh();
    event.Skip();
}

void CustomButton::OnSwallowMouse(wxMouseEvent& /*event*/)
{
    // Not passed on: the wheel over a button must not scroll the panel behind it.
}

void CustomButton::QueueClick()
{
    if (!IsEnabled() || !GetParent())
        return;
    auto* click = new wxCommandEvent(wxEVT_BUTTON, GetId());
    click->SetEventObject(this);
    // Sent to the button itself: a command event goes on to the parent
    // unless a handler bound on the button takes it, so both ways of
    // binding a click reach their handler.
    wxQueueEvent(GetEventHandler(), click);
}
