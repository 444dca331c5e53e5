#include "ui/TIKOProComboBase.h"

#include <optional>

#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "ui/wxLVComboPopupBase.h"

namespace
{
/// The khaki of every picker's face.
const wxColour PickerFaceColour(240, 230, 140);

/// The toolkit's combo box colours of the current theme, once asked; empty
/// after a theme change until asked again.
std::optional<wxVisualAttributes>& ToolkitComboColours()
{
    static std::optional<wxVisualAttributes> colours;
    return colours;
}
} // namespace

TIKOProComboBase::TIKOProComboBase(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                                   const wxSize& size, long style, const wxValidator& validator)
{
    // Created here rather than by the base's constructor, so that the
    // creation's theme colours come through this class's OnThemeChange.
    Create(parent, id, value, pos, size, style, validator, wxComboBoxNameStr);
    // Bound before the combo control's own handler, which takes the new
    // theme's colours (OnThemeChange).
    Bind(wxEVT_SYS_COLOUR_CHANGED,
         [](wxSysColourChangedEvent& event)
         {
             ToolkitComboColours().reset();
             event.Skip();
         });
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_CHAR, &TIKOProComboBase::OnCharEvent, this);
    Bind(wxEVT_CHAR_HOOK, &TIKOProComboBase::OnCharHookEvent, this);
    Bind(wxEVT_TEXT, &TIKOProComboBase::OnTextEvent, this);
    Bind(wxEVT_PAINT, &TIKOProComboBase::OnPaintEvent, this);
    Bind(wxEVT_KEY_DOWN, &TIKOProComboBase::OnKeyDownEvent, this);
    Bind(wxEVT_SET_FOCUS, &TIKOProComboBase::OnSetFocusEvent, this);
    Bind(wxEVT_IDLE, &TIKOProComboBase::OnIdleEvent, this);
    // The program sends idle events only to windows that ask (MainApp).
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    Bind(wxEVT_COMBOBOX_CLOSEUP, &TIKOProComboBase::OnCloseUpEvent, this);
}

TIKOProComboBase::~TIKOProComboBase()
{
    // The combo control closes a list still open when it destroys the popup,
    // and announces the close-up to handlers of this class, which is gone by
    // then: the list closes quietly here.
    HidePopup(false);
}

void TIKOProComboBase::OnThemeChange()
{
    std::optional<wxVisualAttributes>& colours = ToolkitComboColours();
    if (!colours)
        colours = wxComboBox::GetClassDefaultAttributes();
    // The text area's and the face's colours follow the theme unless the
    // program set its own; the background is the parent's.
    if (!m_hasTcBgCol)
        m_tcBgCol = colours->colBg;
    if (!m_hasFgCol)
        SetOwnForegroundColour(colours->colFg);
    if (!HasTransparentBackground())
        SetOwnBackgroundColour(GetParent()->GetBackgroundColour());
}

void TIKOProComboBase::AttachPopup(wxLVComboPopupBase* popup)
{
    m_popup = popup;
    SetPopupControl(popup);
    // A read-only combo control has no text field and, on GTK, gives up the
    // focus when its popup window is made; the picker is typed into.
    SetCanFocus(true);
}

void TIKOProComboBase::SetDataTable(const DataTable*) {}

void TIKOProComboBase::FitFaceToLongestText()
{
    if (m_popup == nullptr)
        return;
    // The face's own margins around the value (its khaki fill is inset too).
    constexpr int kFaceMargins = 16;
    const int longest = m_popup->LongestFirstText();
    if (longest == 0)
        return;
    const int width = longest + GetButtonSize().x + kFaceMargins;
    const wxSize least = GetMinSize();
    if (least.x >= width)
        return;
    SetMinSize(wxSize(width, least.y));
    if (GetSize().x < width)
        SetSize(wxSize(width, GetSize().y));
    if (GetParent() != nullptr)
        GetParent()->Layout();
}

int TIKOProComboBase::SelectByTextRemembering(const wxString& text, bool partial, bool flag)
{
    if (m_popup == nullptr)
        return -1;
    const int row = m_popup->Search(text, partial, flag);
    if (row >= 0)
    {
        SetText(m_popup->RowText(row));
        if (flag)
            m_popup->m_rememberedRow = row;
    }
    return row;
}

int TIKOProComboBase::SelectByTextInList(const wxString& text, bool partial, bool flag)
{
    if (m_popup == nullptr)
        return -1;
    const int row = m_popup->Search(text, partial, flag);
    if (flag && row >= 0)
        SetText(m_popup->RowText(row));
    return row;
}

void TIKOProComboBase::OnTextEvent(wxCommandEvent& event)
{
    event.Skip();
}

void TIKOProComboBase::OnCharHookEvent(wxKeyEvent& event)
{
    event.Skip();
}

void TIKOProComboBase::OnCharEvent(wxKeyEvent& event)
{
    event.Skip();
}

void TIKOProComboBase::OnKeyDownEvent(wxKeyEvent& event)
{
    // A key with Ctrl or Alt is a shortcut (the main window's hook has
    // seen it already), never a letter of a code.
    if (m_popup == nullptr || event.ControlDown() || event.AltDown())
        return;
    wxLVComboPopupBase& popup = *m_popup;
    const int key = event.GetKeyCode();
    const wxChar ch = event.GetUnicodeKey();
    if (ch == WXK_NONE)
    {
        if (key == WXK_BACK && !popup.m_searchText.empty())
            popup.m_searchText.RemoveLast();
        return;
    }
    // Nothing typed and no list open: Tab only moves on, and the stock shown
    // is not chosen again (a window would subscribe it anew).
    if (key == WXK_TAB && popup.m_searchText.empty() && !IsPopupShown())
    {
        MoveFocusOn(event.ShiftDown());
        return;
    }
    if (!IsPopupShown())
        ShowPopup();

    if (wxIsalnum(ch) || ch == '-')
    {
        const int row = popup.Search(popup.m_searchText + ch, true, false);
        if (row >= 0)
        {
            SetText(popup.RowText(row));
            popup.m_lastFoundRow = row;
        }
        popup.m_searchText += ch;
    }
    else if (key == WXK_BACK)
    {
        if (popup.m_searchText.empty())
            return;
        // A short text may still grow into several codes; from five
        // characters on only the whole text is looked for.
        const size_t before = popup.m_searchText.length();
        popup.m_searchText.RemoveLast();
        const int row = popup.Search(popup.m_searchText, before < 5, false);
        if (row >= 0)
            SetText(popup.RowText(row));
    }
    else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_TAB)
    {
        if (popup.RefuseUnknownText())
            return;
        popup.AcceptForKey();
        Refresh();
        // Tab accepts, and then goes on as Tab does everywhere else.
        if (key == WXK_TAB)
            MoveFocusOn(event.ShiftDown());
    }
    else if (key == WXK_ESCAPE)
    {
        // Esc takes nothing back from the owner: the face the list opened
        // on is the owner's (an account window's is the account whose rows
        // it shows), never a row remembered from before.
        popup.Revert();
        Refresh();
    }
}

void TIKOProComboBase::MoveFocusOn(bool backward)
{
    // After the key's own handling: the list may be closing and giving the
    // focus back to the field.
    CallAfter([this, backward]
              { Navigate(backward ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward); });
}

void TIKOProComboBase::OnSetFocusEvent(wxFocusEvent&)
{
    wxWindow* field = GetTextCtrl();
    if (field != nullptr && FindFocus() != field && !field->HasFocus())
        field->SetFocus();
    Refresh();
}

void TIKOProComboBase::OnIdleEvent(wxIdleEvent&)
{
    if (!m_resetFocus)
        return;
    m_resetFocus = false;
    if (wxWindow* field = GetTextCtrl())
        field->SetFocus();
}

void TIKOProComboBase::OnCloseUpEvent(wxCommandEvent&)
{
    if (m_popup != nullptr)
        m_popup->m_searchText.clear();
}

void TIKOProComboBase::OnPaintEvent(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBrush(PickerFaceColour);
    dc.SetPen(PickerFaceColour);
    if (m_iFlags & wxCC_IFLAG_BUTTON_OUTSIDE)
    {
        wxRect valueArea = m_tcArea;
        valueArea.Inflate(1);
        dc.DrawRectangle(valueArea);
    }
    else
        dc.DrawRectangle(wxRect(GetClientSize()));
    DrawButton(dc, m_btnArea);

    // No text field: the popup paints the value.
    if (m_popup == nullptr)
        return;
    dc.SetFont(GetFont());
    dc.SetClippingRegion(m_tcArea);
    m_popup->PaintComboControl(dc, m_tcArea);
}

void TIKOProComboBase::PrepareBackground(wxDC& dc, const wxRect& rect, int flags) const
{
    if (flags & wxCONTROL_ISSUBMENU)
    {
        wxComboCtrl::PrepareBackground(dc, rect, flags);
        return;
    }
    const bool enabled = IsEnabled();
    const bool focused = ShouldDrawFocus();
    // The insets of a control drawn without visual themes, as GTK's are.
    const int spacing = enabled ? 1 : 0;
    wxRect fillRect(rect);
    fillRect.y += spacing;
    fillRect.height -= 2 * spacing;
    fillRect.x += m_widthCustomPaint + spacing;
    fillRect.width -= m_widthCustomPaint + 2 * spacing;

    const wxColour foreground = GetForegroundColour();
    wxColour background = GetBackgroundColour();
    bool fill = false;
    bool focusRect = false;
    if (!enabled)
    {
        background = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
        fill = true;
    }
    else if (focused)
    {
        if (m_iFlags & wxCC_FULL_BUTTON)
            focusRect = true;
        else
        {
            background = PickerFaceColour;
            fill = true;
        }
    }
    dc.SetTextForeground(foreground);
    dc.SetBrush(background);
    if (fill)
    {
        dc.SetPen(background);
        dc.DrawRectangle(fillRect);
    }
    if (focusRect)
    {
        const wxRasterOperationMode mode = dc.GetLogicalFunction();
        dc.SetLogicalFunction(wxINVERT);
        dc.SetPen(wxPen(*wxBLACK, 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(fillRect);
        dc.SetLogicalFunction(mode);
        dc.SetBrush(background);
    }
    // One pixel short of the filled rectangle's right edge, so text never
    // touches it.
    dc.SetClippingRegion(wxRect(rect.x, rect.y, fillRect.x + fillRect.width - rect.x - 1, rect.height));
}
