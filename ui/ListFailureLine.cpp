/*
 * Keeps one line of text above a list that tells why its last fetch failed, and tracks which
 * account's rows the list shows. Outcomes of a fetch update that account and the fetching flag,
 * then pass through Say(), which stores the whole text, wraps it, shows or hides the line and lays
 * out the parent. The static functions search a window tree for such lines, so that an export can
 * be refused or named after an account.
 */
#include "ui/ListFailureLine.h"

#include <wx/sizer.h>

#include "ui/ModalPrompt.h"

namespace
{
/// Red enough to read on every skin's dark background and on the light one.
const wxColour kFailureText(255, 90, 90);
} // namespace

// Its size is the list's to give: a new text only changes what it asks for.
ListFailureLine::ListFailureLine(wxWindow* parent)
    : wxStaticText(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE)
{
    SetForegroundColour(kFailureText);
    Hide();
    // The line says its reason whole: it wraps at the list's width, and
    // again when that width changes.
    Bind(wxEVT_SIZE,
         [this](wxSizeEvent& event)
         {
             event.Skip();
             // The layout below can send another size event; an unchanged width ends the cycle
             // here.
             if (m_Text.empty() || event.GetSize().x == m_WrappedWidth)
                 return;
             WrapText(event.GetSize().x);
             // The parent is laid out after this size event has been handled, not from within it.
             CallAfter(
                 [this]
                 {
                     if (wxWindow* list = GetParent())
                         list->Layout();
                 });
         });
}

void ListFailureLine::WrapText(int width)
{
    m_WrappedWidth = width;
    // Wrapping starts from the unbroken text each time, so a wider list joins lines that a
    // narrower one had split.
    SetLabel(m_Text);
    if (width > 0)
        Wrap(width);
    // The lines it now needs: the list's layout gives it their height.
    InvalidateBestSize();
}

ListFailureLine* ListFailureLine::Insert(wxWindow& parent, wxSizer& sizer, std::size_t index)
{
    auto* line = new ListFailureLine(&parent);
    sizer.Insert(index, line, 0, wxEXPAND | wxALL, 2);
    return line;
}

void ListFailureLine::Fetching()
{
    m_Fetching = true;
}

void ListFailureLine::Fetched(const std::string& account)
{
    m_Fetching = false;
    m_RowsAccount = account;
    // A hidden line has nothing to clear, which spares the parent a layout.
    if (IsShown())
        Say(wxEmptyString);
}

bool ListFailureLine::Failed(const std::string& account, const std::string& reason)
{
    // With rows of "A" shown, a failure for "A" keeps them and returns true. A failure for "B"
    // returns false and forgets "A", so a later failure for "A" returns false too.
    const bool keep = !account.empty() && account == m_RowsAccount;
    if (!keep)
        m_RowsAccount.clear();
    ShowFailure(reason, keep);
    return keep;
}

void ListFailureLine::FailedOver(const std::string& account, const std::string& reason, bool rowsShown)
{
    m_RowsAccount = rowsShown ? account : std::string();
    ShowFailure(reason, rowsShown);
}

void ListFailureLine::ShowFailure(const std::string& reason, bool staleRowsShown)
{
    // Failed() and FailedOver() both end here, so every failure clears the fetching flag.
    m_Fetching = false;
    wxString text = wxString(Lead) + " " + wxString::FromUTF8(reason);
    if (staleRowsShown)
        text += wxString(" ") + Stale;
    Say(text);
}

void ListFailureLine::Emptied()
{
    m_RowsAccount.clear();
    if (IsShown())
        Say(wxEmptyString);
}

namespace
{
template <class Test>
const ListFailureLine* FirstLineIn(const wxWindow& window, const Test& test)
{
    // The window itself is tested before its children, and each child's whole subtree before the
    // next child, so the first match in that order wins.
    if (const auto* line = dynamic_cast<const ListFailureLine*>(&window); line != nullptr && test(*line))
        return line;
    for (const wxWindow* child : window.GetChildren())
    {
        if (const ListFailureLine* line = FirstLineIn(*child, test))
            return line;
    }
    return nullptr;
}
} // namespace

const ListFailureLine* ListFailureLine::FailingIn(const wxWindow& window)
{
    return FirstLineIn(window, [](const ListFailureLine& line) { return line.IsFailing(); });
}

const ListFailureLine* ListFailureLine::FetchingIn(const wxWindow& window)
{
    return FirstLineIn(window, [](const ListFailureLine& line) { return line.IsFetching(); });
}

bool ListFailureLine::RefuseExport(wxWindow& window)
{
    // Failure is looked for first: Fetching() does not hide the line, so a refetch after a failure
    // still reports the failure's reason.
    if (const ListFailureLine* line = FailingIn(window))
    {
        ModalPrompt::ShowMessage(line->GetLabel() + "\n\n" + NotExported, "Export",
                                 wxOK | wxICON_WARNING | wxCENTRE, &window);
        return true;
    }
    if (FetchingIn(window) == nullptr)
        return false;
    ModalPrompt::ShowMessage(StillFetching, "Export", wxOK | wxICON_WARNING | wxCENTRE, &window);
    return true;
}

std::string ListFailureLine::AccountShownIn(const wxWindow& window)
{
    // Lines without an account are passed over, so an empty list does not hide the account of a
    // later one.
    const ListFailureLine* line =
        FirstLineIn(window, [](const ListFailureLine& each) { return !each.GetRowsAccount().empty(); });
    return line == nullptr ? std::string() : line->GetRowsAccount();
}

void ListFailureLine::Say(const wxString& text)
{
    m_Text = text;
    WrapText(GetSize().x);
    // Shown or hidden before the layout, because a sizer gives hidden windows no room.
    Show(!text.empty());
    // The rows below move with the line, whichever sizer holds it.
    if (wxWindow* parent = GetParent())
        parent->Layout();
}
