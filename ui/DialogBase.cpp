#include "ui/DialogBase.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <wx/button.h>
#include <wx/combo.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include "platform/gtk/ScrollBars.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"

namespace
{
/// Whether `focus` does something with Enter itself, so that the dialog must
/// leave the key to it.
bool TakesEnter(const wxWindow* focus)
{
    if (focus == nullptr)
        return false;
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return text->HasFlag(wxTE_PROCESS_ENTER) || text->IsMultiLine();
    // Native buttons activate on Enter; the program's own flat buttons and
    // rich texts take their keys through their own handlers.
    if (dynamic_cast<const wxAnyButton*>(focus) != nullptr ||
        dynamic_cast<const CustomButton*>(focus) != nullptr)
        return true;
    return focus->HasFlag(wxWANTS_CHARS);
}

/// Whether `focus` is a picker whose list is open, or inside one (its field, its list).
bool InOpenList(const wxWindow* focus)
{
    for (const wxWindow* window = focus; window != nullptr; window = window->GetParent())
        if (const auto* picker = dynamic_cast<const wxComboCtrlBase*>(window);
            picker != nullptr && picker->IsPopupShown())
            return true;
    return false;
}

/// Whether `sizer` lays out `window`, at any depth (a boxed sizer's box too).
bool Holds(wxSizer& sizer, const wxWindow* window)
{
    if (const auto* boxed = dynamic_cast<const wxStaticBoxSizer*>(&sizer);
        boxed != nullptr && boxed->GetStaticBox() == window)
        return true;
    for (wxSizerItem* item : sizer.GetChildren())
        if (item->GetWindow() == window || (item->GetSizer() != nullptr && Holds(*item->GetSizer(), window)))
            return true;
    return false;
}

/// The size of a view onto `content` that `room` holds, with the scroll bars
/// it then needs: a bar in one direction takes room from the other.
wxSize ViewOnto(const wxSize& content, const wxSize& room)
{
    const int barWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    const int barHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y);
    bool across = false;
    bool down = false;
    for (int pass = 0; pass < 2; ++pass)
    {
        down = content.y + (across ? barHeight : 0) > room.y;
        across = content.x + (down ? barWidth : 0) > room.x;
    }
    wxSize view(content.x + (down ? barWidth : 0), content.y + (across ? barHeight : 0));
    view.DecTo(room);
    return view;
}

/// Where a window at `rect` goes to lie inside `area`, as near as it can.
wxPoint InsideOf(const wxRect& area, const wxRect& rect)
{
    wxPoint at = rect.GetPosition();
    at.x = std::max(area.x, std::min(at.x, area.GetRight() + 1 - rect.width));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() + 1 - rect.height));
    return at;
}
} // namespace

DialogBase::DialogBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
    : wxDialog(parent, id, title, pos, size, style)
{
    // Esc and the close box go through OnDismiss, never through the
    // toolkit's search for a button with a matching id.
    SetEscapeId(wxID_NONE);
    Bind(wxEVT_CHAR_HOOK, &DialogBase::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &DialogBase::OnCloseWindow, this);
    Bind(wxEVT_SIZE, &DialogBase::OnSize, this);
    Bind(wxEVT_MOVE, &DialogBase::OnMove, this);
    // The standard buttons, where a layout has them, mean the same.
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnDismiss(); }, wxID_CANCEL);
}

int DialogBase::ShowPrompt()
{
    return ModalPrompt::ShowModal(*this);
}

void DialogBase::EndWith(int code)
{
    ModalPrompt::EndDialog(*this, code);
}

bool DialogBase::Accept()
{
    if (!Validate() || !TransferDataFromWindow())
        return false;
    EndWith(wxID_OK);
    return true;
}

void DialogBase::SetSendButtons(std::initializer_list<wxWindow*> buttons)
{
    for (wxWindow* button : buttons)
    {
        if (button == nullptr || IsSendButton(button))
            continue;
        m_SendButtons.push_back(button);
        // GTK activates the default button on Enter in a text field.
        if (GetDefaultItem() == button)
            SetDefaultItem(nullptr);
    }
}

bool DialogBase::IsSendButton(const wxWindow* window) const
{
    return window != nullptr &&
           std::find(m_SendButtons.begin(), m_SendButtons.end(), window) != m_SendButtons.end();
}

wxWindow* DialogBase::OwnerOf(const wxWindow& child)
{
    wxWindow* parent = child.GetParent();
    if (parent == nullptr)
        return nullptr;
    const auto* dialog = dynamic_cast<const DialogBase*>(parent->GetParent());
    if (dialog != nullptr && dialog->m_Scroller == parent)
        return parent->GetParent();
    return parent;
}

bool DialogBase::FitInto(const wxRect& area)
{
    wxSizer* top = GetSizer();
    const wxSize frame = GetSize() - GetClientSize();
    const wxSize room = area.GetSize() - frame;
    if (top != nullptr && m_Scroller == nullptr)
    {
        const auto over = [&]
        {
            return top->GetMinSize() - room;
        };
        if (over().x > 0 || over().y > 0)
        {
            GiveUpMinimum(over());
            if (over().x > 0 || over().y > 0)
                MoveContentIntoScroller();
            else
                top->Fit(this);
        }
    }
    if (m_Scroller != nullptr)
    {
        // What the rows kept below the scrolled area take.
        m_Scroller->SetMinSize(wxSize(0, 0));
        const int footer = GetSizer()->GetMinSize().y;
        m_Scroller->SetMinSize(
            ViewOnto(m_Scroller->GetSizer()->GetMinSize(), wxSize(room.x, room.y - footer)));
        // A minimum the whole layout set would keep the dialog over the edge.
        SetMinSize(wxDefaultSize);
        GetSizer()->Fit(this);
        // As much of the layout as the screen shows is the least the
        // customer can make it: smaller, the scroll bars would hide most of it.
        SetMinSize(GetSize());
        Layout();
    }
    else if (const wxSize client = GetClientSize(); top != nullptr && m_FittedClient)
    {
        // A frame learned since the last fit took its room from the layout
        // (the toolkit kept the outer size): the layout gets its room back.
        // A layout grown since (a font the toolkit applies only once the
        // dialog is on the screen, a longer text) gets the room it needs.
        wxSize grown = client;
        if (frame != m_FittedFrame)
            grown.IncTo(*m_FittedClient);
        grown.IncTo(top->GetMinSize());
        grown.DecTo(room);
        if (grown != client)
            SetClientSize(grown);
    }
    if (m_Scroller == nullptr && (GetSize().x > area.width || GetSize().y > area.height))
    {
        // A size given to a layout that fits.
        wxSize size = GetSize();
        size.DecTo(area.GetSize());
        SetSize(size);
    }
    m_FittedFrame = GetSize() - GetClientSize();
    m_FittedClient = GetClientSize();
    m_FittedLayout = LayoutMinimum();
    const wxPoint inside = InsideOf(area, GetRect());
    if (inside != GetPosition())
        Move(inside);
    return m_Scroller != nullptr;
}

void DialogBase::GiveUpMinimum(wxSize excess)
{
    for (wxWindow* window : m_SelfScrolling)
    {
        wxSize minimum = window->GetMinSize();
        // Each keeps half its minimum at least; past that the dialog scrolls.
        const auto give = [](int& size, int& left)
        {
            const int given = std::min(std::max(left, 0), size / 2);
            size -= given;
            left -= given;
        };
        give(minimum.x, excess.x);
        give(minimum.y, excess.y);
        window->SetMinSize(minimum);
    }
}

void DialogBase::MoveContentIntoScroller()
{
    wxSizer* content = GetSizer();
    // The button row stays outside only where it is the content's last row.
    wxSizer* row = nullptr;
    int rowFlags = 0;
    int rowBorder = 0;
    if (auto* column = dynamic_cast<wxBoxSizer*>(content); m_ButtonRow != nullptr && column != nullptr &&
                                                           column->GetOrientation() == wxVERTICAL &&
                                                           column->GetItemCount() > 1)
    {
        const wxSizerItem* last = column->GetItem(column->GetItemCount() - 1);
        if (last->GetSizer() == m_ButtonRow)
        {
            row = m_ButtonRow;
            rowFlags = last->GetFlag();
            rowBorder = last->GetBorder();
            column->Detach(row);
        }
    }
    SetSizer(nullptr, false);

    m_Scroller = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                      wxHSCROLL | wxVSCROLL | wxTAB_TRAVERSAL, "scrolledContent");
    if (UseBgCol())
        m_Scroller->SetBackgroundColour(GetBackgroundColour());
    if (UseForegroundColour())
        m_Scroller->SetForegroundColour(GetForegroundColour());
    // A copy: moving a child changes the list.
    const wxWindowList children = GetChildren();
    for (wxWindow* child : children)
        if (child != m_Scroller && !child->IsTopLevel() && (row == nullptr || !Holds(*row, child)))
            child->Reparent(m_Scroller);
    m_Scroller->SetSizer(content);
    m_Scroller->SetScrollRate(10, 10);
    ShowScrollBarsBesideContent(*m_Scroller);
    m_Scroller->Bind(wxEVT_MOUSEWHEEL, &DialogBase::OnScrollerWheel, this);

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_Scroller, 1, wxEXPAND);
    if (row != nullptr)
        outer->Add(row, 0, rowFlags, rowBorder);
    SetSizer(outer);
}

void DialogBase::OnScrollerWheel(wxMouseEvent& event)
{
    const bool downwards = m_Scroller->GetVirtualSize().y > m_Scroller->GetClientSize().y;
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || (downwards && !event.ShiftDown()) ||
        event.GetWheelDelta() <= 0)
    {
        event.Skip();
        return;
    }
    m_WheelTurn += event.GetWheelRotation();
    const int notches = m_WheelTurn / event.GetWheelDelta();
    if (notches == 0)
        return;
    m_WheelTurn -= notches * event.GetWheelDelta();
    int x = 0;
    int y = 0;
    m_Scroller->GetViewStart(&x, &y);
    // Turned away from the customer (a negative rotation) the content moves on to its right.
    m_Scroller->Scroll(x - notches * event.GetLinesPerAction(), -1);
}

bool DialogBase::Show(bool show)
{
    if (show && !IsShown())
    {
        FitInto(wxDisplay(this).GetClientArea());
        if (m_Placed)
            m_ShownAt = ShownPlace{GetPosition(), std::chrono::steady_clock::now()};
    }
    if (!show)
        m_ShownAt.reset();
    return wxDialog::Show(show);
}

void DialogBase::DoSetSize(int x, int y, int width, int height, int sizeFlags)
{
    if (x != wxDefaultCoord || y != wxDefaultCoord || (sizeFlags & wxSIZE_ALLOW_MINUS_ONE) != 0)
    {
        m_Placed = true;
        // Moved by the program once shown: that place stands.
        m_ShownAt.reset();
        m_PutBackTo.reset();
        if (!m_Centring)
            m_Centred.reset();
    }
    wxDialog::DoSetSize(x, y, width, height, sizeFlags);
}

void DialogBase::DoCentre(int direction)
{
    // A parent not yet on the screen, or still without its size, would put
    // the dialog at the screen's corner.
    if (wxWindow* parent = GetParent(); parent != nullptr)
    {
        const wxSize least(4 * GetCharHeight(), 4 * GetCharHeight());
        const wxSize size = parent->GetSize();
        if (!wxGetTopLevelParent(parent)->IsShownOnScreen() || !parent->IsShownOnScreen() ||
            size.x < least.x || size.y < least.y)
            direction |= wxCENTRE_ON_SCREEN;
    }
    m_Centring = true;
    wxDialog::DoCentre(direction);
    m_Centring = false;
    m_Centred = CentredPlace{direction, GetPosition(), GetSize()};
}

void DialogBase::KeepCentred()
{
    if (!m_Centred || GetSize() == m_Centred->size)
        return;
    // Moved by the customer or the program since: that place stands.
    const bool placing = m_ShownAt.has_value() || m_PutBackTo.has_value();
    if (GetPosition() != m_Centred->at && !placing)
        return;
    const std::optional<ShownPlace> shown = m_ShownAt;
    DoCentre(m_Centred->direction);
    const wxPoint inside = InsideOf(wxDisplay(this).GetClientArea(), GetRect());
    if (inside != GetPosition())
    {
        m_Centring = true;
        Move(inside);
        m_Centring = false;
        m_Centred->at = inside;
    }
    m_PutBackTo.reset();
    if (shown)
        m_ShownAt = ShownPlace{GetPosition(), shown->when};
}

void DialogBase::OnMove(wxMoveEvent& event)
{
    event.Skip();
    if (!m_ShownAt || !IsShown())
        return;
    const ShownPlace shown = *m_ShownAt;
    m_ShownAt.reset();
    // After a message box the window manager maps the next dialog at the top
    // left of the screen, whatever place GTK asked for: the place it gives a
    // dialog just shown is put right, once. A move seconds later is the
    // customer's own, and stays.
    if (GetPosition() == shown.at || std::chrono::steady_clock::now() - shown.when >= std::chrono::seconds(2))
        return;
    m_PutBackTo = shown.at;
    CallAfter(
        [this]
        {
            // Where the dialog goes now: a fit since (the frame learned) put it elsewhere.
            if (const std::optional<wxPoint> at = std::exchange(m_PutBackTo, std::nullopt); at && IsShown())
            {
                // Back where the program put it: a centred dialog is still centred.
                const bool centring = std::exchange(m_Centring, true);
                Move(*at);
                m_Centring = centring;
            }
        });
}

bool DialogBase::Layout()
{
    const bool done = wxDialog::Layout();
    if (m_Scroller != nullptr)
    {
        m_Scroller->FitInside();
        m_Scroller->Layout();
    }
    return done;
}

void DialogBase::OnDismiss()
{
    EndWith(wxID_CANCEL);
}

void DialogBase::OnAffirm()
{
    wxWindow* button = FindWindow(GetAffirmativeId());
    if (button == nullptr || !button->IsShownOnScreen() || !button->IsEnabled() || IsSendButton(button))
        return;
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void DialogBase::OnCharHook(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // The hook's object is the control that has the keyboard focus.
    const auto* focus = dynamic_cast<const wxWindow*>(event.GetEventObject());
    if (key == WXK_ESCAPE && !event.HasAnyModifiers())
    {
        // Esc in a picker's open list closes the list only, as the picker
        // does everywhere else; the dialog stays with what was typed in it.
        if (InOpenList(focus))
            event.Skip();
        else
            OnDismiss();
        return;
    }
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    // Swallowed before the button sees the press: a native button would
    // activate on it, and the program's own clicks only on a release that
    // follows a press it saw.
    if (enter && IsSendButton(focus))
        return;
    if (enter && !event.HasAnyModifiers() && !TakesEnter(focus))
    {
        OnAffirm();
        return;
    }
    event.Skip();
}

void DialogBase::OnSize(wxSizeEvent& event)
{
    event.Skip();
    // The window manager tells the frame's size only once the dialog is up,
    // and a slow one long after the fit: a frame other than the one the fit
    // counted, one that takes the dialog past the work area or squeezes its
    // layout, or a toolkit that squeezes the scrolled dialog into the work
    // area, fits it again.
    if (IsShown() && m_Centred && GetSize() != m_Centred->size && !m_RecentrePending)
    {
        m_RecentrePending = true;
        CallAfter(
            [this]
            {
                m_RecentrePending = false;
                if (IsShown())
                    KeepCentred();
            });
    }
    if (!IsShown() || m_RefitPending || !NeedsRefit())
        return;
    m_RefitPending = true;
    CallAfter(
        [this]
        {
            m_RefitPending = false;
            if (!IsShown() || !NeedsRefit())
                return;
            // While the window manager places the dialog, the place the
            // program gave it stands, kept inside the work area with the
            // frame now known; a put-back queued for the old place goes there.
            std::optional<wxPoint> intended = m_PutBackTo;
            if (!intended && m_ShownAt)
                intended = m_ShownAt->at;
            const std::chrono::steady_clock::time_point shown =
                m_ShownAt ? m_ShownAt->when : std::chrono::steady_clock::now();
            const wxRect area = wxDisplay(this).GetClientArea();
            FitInto(area);
            if (m_Centred)
            {
                KeepCentred();
                return;
            }
            if (!intended)
                return;
            const wxPoint at = InsideOf(area, wxRect(*intended, GetSize()));
            if (at != GetPosition())
                Move(at);
            m_PutBackTo.reset();
            m_ShownAt = ShownPlace{at, shown};
        });
}

bool DialogBase::NeedsRefit()
{
    if (!wxDisplay(this).GetClientArea().Contains(GetRect()) || GetSize() - GetClientSize() != m_FittedFrame)
        return true;
    // Not while the content is moving into the scrolled area.
    if (GetSizer() == nullptr || (m_Scroller != nullptr && m_Scroller->GetSizer() == nullptr))
        return false;
    // A layout grown since the fit: the toolkit measures a font set before
    // the dialog was shown only once it is on the screen, a text got longer.
    const wxSize least = LayoutMinimum();
    if (m_FittedLayout && (least.x > m_FittedLayout->x || least.y > m_FittedLayout->y))
        return true;
    if (m_Scroller == nullptr)
        return false;
    const wxSize client = GetClientSize();
    const wxSize layout = GetSizer()->GetMinSize();
    return client.x < layout.x || client.y < layout.y;
}

wxSize DialogBase::LayoutMinimum() const
{
    wxSizer* layout = m_Scroller != nullptr ? m_Scroller->GetSizer() : GetSizer();
    return layout != nullptr ? layout->GetMinSize() : wxSize();
}

void DialogBase::OnCloseWindow(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    event.Veto();
    OnDismiss();
}
