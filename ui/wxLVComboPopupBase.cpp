#include "ui/wxLVComboPopupBase.h"

#include <algorithm>

#include <wx/settings.h>

#include <string>
#include <utility>

#include <wx/combo.h>
#include <wx/control.h>
#include <wx/dc.h>

#include "tables/DataTable.h"
#include "ui/ModalPrompt.h"
#include "ui/TIKOProComboEvent.h"

namespace
{
std::string PopupUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

/// The khaki of every picker's face.
const wxColour PopupFaceColour(240, 230, 140);
} // namespace

wxWindowID wxLVComboPopupBase::PopupListId()
{
    static const wxWindowID id = wxWindow::NewControlId();
    return id;
}

void wxLVComboPopupBase::Init()
{
    m_value = -1;
    m_itemHere = -1;
    m_lastFoundRow = -1;
    m_rememberedRow = 0;
    m_searchText.clear();
}

bool wxLVComboPopupBase::Create(wxWindow* parent)
{
    // Label editing stays off: the generic list would start an editor on a
    // second click, which a picker never wants.
    long style = wxLC_REPORT | wxLC_VIRTUAL | wxLC_NO_HEADER | wxLC_ALIGN_TOP;
    if (IsSingleSelection())
        style |= wxLC_SINGLE_SEL;
    if (!wxListView::Create(parent, PopupListId(), wxPoint(0, 0), wxDefaultSize, style))
        return false;
    m_owner = GetComboCtrl();

    Bind(wxEVT_MOTION, &wxLVComboPopupBase::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &wxLVComboPopupBase::OnMouseLeftDown, this);
    Bind(wxEVT_LEFT_UP, &wxLVComboPopupBase::OnMouseLeftUp, this);
    Bind(wxEVT_KEY_DOWN, &wxLVComboPopupBase::OnKeyDown, this);
    Bind(wxEVT_NAVIGATION_KEY, &wxLVComboPopupBase::OnNavigationKey, this);
    Bind(wxEVT_KEY_UP, &wxLVComboPopupBase::OnKeyUp, this);
    Bind(wxEVT_CHAR, &wxLVComboPopupBase::OnChar, this);
    Bind(wxEVT_MOUSEWHEEL, &wxLVComboPopupBase::OnMouseWheel, this);
    return true;
}

void wxLVComboPopupBase::SetDataTable(const DataTable* table)
{
    if (table == nullptr)
        return;
    m_table = table;
    DeleteAllColumns();
    AppendTableColumns(table->GetColumnCount());
    RefreshItemCount();
}

void wxLVComboPopupBase::AppendTableColumns(int count)
{
    for (int column = 0; column < count; ++column)
    {
        const DataColumn* schema = m_table ? m_table->GetSchema().GetColumn(column) : nullptr;
        AppendColumn(schema ? wxString::FromUTF8(schema->label) : wxString(), wxLIST_FORMAT_LEFT,
                     schema ? schema->width : 0);
    }
}

void wxLVComboPopupBase::RefreshItemCount()
{
    int rows = 0;
    if (m_table != nullptr)
        rows = m_table->GetRowCount();
    SetItemCount(rows);
    Refresh();
}

int wxLVComboPopupBase::LongestFirstText() const
{
    if (m_table == nullptr || m_table->GetSchema().GetType(0) != ColumnType::Text)
        return 0;
    int longest = 0;
    std::string text;
    DataTable::ScopedLock lock(*m_table);
    for (int row = 0; row < m_table->GetRowCount(); ++row)
    {
        const DataRow* data = m_table->GetRow(row);
        if (data == nullptr)
            continue;
        text.clear();
        data->GetString(0, text);
        longest = std::max(longest, GetTextExtent(wxString::FromUTF8(text)).x);
    }
    return longest;
}

void wxLVComboPopupBase::FitFirstColumn()
{
    if (GetColumnCount() == 0)
        return;
    const DataColumn* schema = m_table ? m_table->GetSchema().GetColumn(0) : nullptr;
    // The list's own cell padding on either side of the text.
    constexpr int kCellPadding = 12;
    const int width = std::max(schema ? schema->width : 0, LongestFirstText() + kCellPadding);
    if (GetColumnWidth(0) < width)
        SetColumnWidth(0, width);
}

wxSize wxLVComboPopupBase::GetAdjustedSize(int minWidth, int prefHeight, int maxHeight)
{
    FitFirstColumn();
    int columns = 0;
    for (int column = 0; column < GetColumnCount(); ++column)
        columns += GetColumnWidth(column);
    // The frame of the popup window around the list.
    constexpr int kFrame = 4;
    const int wanted = columns + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + kFrame;
    wxSize size = wxComboPopup::GetAdjustedSize(minWidth, prefHeight, maxHeight);
    size.x = std::max(size.x, wanted);
    // A short list takes the height of its rows: the full default height
    // stood as an empty white box under them and, with no room below the
    // picker, opened upwards past the screen's top.
    RefreshItemCount();
    wxRect first;
    if (GetItemCount() > 0 && GetItemRect(0, first) && first.height > 0)
        size.y = std::min(size.y, GetItemCount() * first.height + kFrame);
    return size;
}

void wxLVComboPopupBase::OnPopup()
{
    if (m_owner != nullptr)
        m_faceAtOpen = m_owner->GetValue();
    if (m_readNames)
        m_names = m_readNames();
    RefreshItemCount();
    // The owner shows its value with the face (an account window the
    // account whose rows it shows): that is what Esc comes back to.
    m_rememberedRow =
        m_faceAtOpen.empty() ? -1 : PickerSearch::ListSearch(m_table, PopupUtf8(m_faceAtOpen), false);
}

void wxLVComboPopupBase::SetNameSource(std::function<PickerSearch::NameMap()> source)
{
    m_readNames = std::move(source);
    m_names = m_readNames ? m_readNames() : PickerSearch::NameMap();
    m_nameToCode = &m_names;
}

wxString wxLVComboPopupBase::OnGetItemText(long item, long column) const
{
    if (m_table == nullptr || column < 0 || column >= GetColumnCount() ||
        m_table->GetSchema().GetType(static_cast<int>(column)) != ColumnType::Text)
        return {};
    std::string text;
    DataTable::ScopedLock lock(*m_table);
    if (item < 0 || item >= m_table->GetRowCount())
        return {};
    if (const DataRow* row = m_table->GetRow(static_cast<int>(item)))
        row->GetString(static_cast<int>(column), text);
    return wxString::FromUTF8(text);
}

wxItemAttr* wxLVComboPopupBase::OnGetItemColumnAttr(long item, long column) const
{
    return wxListView::OnGetItemColumnAttr(item, column);
}

wxString wxLVComboPopupBase::RowText(int row) const
{
    return wxString::FromUTF8(PickerSearch::FirstColumnText(m_table, row));
}

void wxLVComboPopupBase::SelectRow(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    Select(row);
    EnsureVisible(row);
}

void wxLVComboPopupBase::SetStringValue(const wxString& value)
{
    if (m_table == nullptr)
        return;
    const std::string wanted = PopupUtf8(value);
    int found = -1;
    {
        DataTable::ScopedLock lock(*m_table);
        const int count = m_table->GetRowCount();
        for (int row = 0; row < count && found < 0; ++row)
            if (PickerSearch::FirstColumnText(m_table, row) == wanted)
                found = row;
    }
    if (found >= 0)
        SelectRow(found);
}

wxString wxLVComboPopupBase::GetStringValue() const
{
    // The combo control asks this whenever the list closes, also when it
    // closes without a choice (the drop button pressed again): the face
    // then stays what it was, never another row's text.
    if (!m_accepting)
        return m_faceAtOpen;
    return m_value < 0 ? wxString() : RowText(m_value);
}

void wxLVComboPopupBase::PaintComboControl(wxDC& dc, const wxRect& rect)
{
    dc.SetBrush(PopupFaceColour);
    dc.SetPen(PopupFaceColour);
    dc.DrawRectangle(rect);
    wxComboCtrl* combo = GetComboCtrl();
    if (combo == nullptr || !combo->HasFlag(wxCB_READONLY))
    {
        wxComboPopup::PaintComboControl(dc, rect);
        return;
    }
    // As the toolkit draws a read-only face, but a text too wide for the
    // face ends in "…": "ALL S" with no mark reads as a whole name.
    combo->PrepareBackground(dc, rect, 0);
    const int left = combo->GetMargins().x >= 0 ? combo->GetMargins().x : 0;
    const wxString face = wxControl::Ellipsize(combo->GetValue(), dc, wxELLIPSIZE_END, rect.width - left);
    dc.DrawText(face, rect.x + left, (rect.height - dc.GetCharHeight()) / 2 + rect.y);
}

int wxLVComboPopupBase::Search(const wxString& text, bool partial, bool flag)
{
    const int row = PickerSearch::ListSearch(m_table, PopupUtf8(text), partial);
    if (row >= 0)
    {
        SelectRow(row);
        if (flag)
            m_itemHere = row;
    }
    return row;
}

bool wxLVComboPopupBase::AcceptSelection(int accepted)
{
    if (m_owner != nullptr)
        QueueTIKOProComboEvent(*m_owner, accepted);
    m_searchText.clear();
    m_value = m_itemHere;
    m_accepting = true;
    Dismiss();
    m_accepting = false;
    return false;
}

void wxLVComboPopupBase::Revert()
{
    const wxString face = m_faceAtOpen;
    const int row = m_rememberedRow;
    m_itemHere = row;
    AcceptSelection(1);
    SetOwnerText(face);
    SelectRow(row);
}

void wxLVComboPopupBase::SetOwnerText(const wxString& text)
{
    if (m_owner != nullptr)
        m_owner->SetText(text);
}

wxString wxLVComboPopupBase::UnknownTextMessage(const wxString&) const
{
    return {};
}

bool wxLVComboPopupBase::RefuseUnknownText()
{
    if (m_owner == nullptr || m_searchText.empty())
        return false;
    const wxString message = UnknownTextMessage(m_searchText);
    if (message.empty() || Search(m_searchText, true, false) >= 0)
        return false;
    m_searchText.clear();
    Dismiss();
    m_owner->SetText(m_faceAtOpen);
    m_owner->Refresh();
    // Shown after the key handler returns: a modal loop inside it would run
    // while the list is still closing.
    wxWindow* owner = m_owner;
    owner->CallAfter(
        [owner, message]
        { ModalPrompt::ShowMessage(message, "Warning!!!", wxOK | wxICON_WARNING | wxCENTRE, owner); });
    return true;
}

int wxLVComboPopupBase::RowForAcceptance()
{
    if (m_searchText.empty())
        return FirstSelectedRow();
    const int row = Search(m_searchText, true, true);
    if (row < 0)
        return m_lastFoundRow;
    m_lastFoundRow = row;
    return row;
}

void wxLVComboPopupBase::AcceptForKey()
{
    const int row = RowForAcceptance();
    // A list opened on the face and left as it was points at no row: taking
    // the row under the mouse (none) emptied the picker and what it drives.
    if (row < 0)
    {
        Revert();
        return;
    }
    m_itemHere = row;
    AcceptSelection(1);
    SetOwnerText(RowText(row));
    SelectRow(row);
}

void wxLVComboPopupBase::OnKeyDown(wxKeyEvent& event)
{
    // A shortcut, never a letter of a code.
    if (event.ControlDown() || event.AltDown())
        return;
    const int key = event.GetKeyCode();
    const wxChar ch = event.GetUnicodeKey();
    if (ch != WXK_NONE && (wxIsalnum(ch) || ch == '-'))
    {
        const int row = Search(m_searchText + ch, true, true);
        if (row >= 0)
            m_lastFoundRow = row;
        m_searchText += ch;
    }
    else if (key == WXK_BACK)
    {
        if (!m_searchText.empty())
        {
            const size_t before = m_searchText.length();
            m_searchText.RemoveLast();
            Search(m_searchText, before < 5, true);
        }
    }
    else if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_TAB)
    {
        if (!RefuseUnknownText())
            AcceptForKey();
        return;
    }
    else if (key == WXK_ESCAPE)
    {
        Revert();
        return;
    }
    else if (key == WXK_DOWN || key == WXK_UP)
    {
        const int selected = FirstSelectedRow();
        const int row = key == WXK_DOWN ? (selected < 0 ? 0 : selected + 1) : selected - 1;
        if (row >= 0 && row < GetItemCount())
        {
            // The row takes the focus as well, so the generic list's own
            // arrow handling, which moves from the focused row, would move a
            // second step: the arrow ends here.
            SelectRow(row);
            Focus(row);
            m_searchText.clear();
        }
        return;
    }
    event.Skip();
}

void wxLVComboPopupBase::OnNavigationKey(wxNavigationKeyEvent& event)
{
    if (!event.IsFromTab() || RefuseUnknownText())
        return;
    AcceptForKey();
}

void wxLVComboPopupBase::OnKeyUp(wxKeyEvent& event)
{
    event.Skip();
}

void wxLVComboPopupBase::OnChar(wxKeyEvent&)
{
    // The list does no type-ahead of its own: the search is the popup's.
}

void wxLVComboPopupBase::OnMouseMove(wxMouseEvent& event)
{
    int flags = 0;
    const long row = HitTest(event.GetPosition(), flags);
    if (row >= 0)
    {
        Select(row);
        m_itemHere = static_cast<int>(row);
    }
}

void wxLVComboPopupBase::OnMouseLeftDown(wxMouseEvent&)
{
    // Swallowed: the row is taken on release.
}

void wxLVComboPopupBase::OnMouseLeftUp(wxMouseEvent&)
{
    AcceptSelection(1);
}

void wxLVComboPopupBase::OnMouseWheel(wxMouseEvent& event)
{
    ScrollList(0, -event.GetWheelRotation());
}
