#pragma once

#include <string>

#include <wx/stattext.h>

class wxSizer;

/// The failure state of an account list: one line in the panel, above the
/// rows, that says why the last fetch brought no list, in FetchFailure's
/// words. Hidden while the last fetch succeeded.
///
///     m_Failure = ListFailureLine::Insert(*this, *GetSizer(), 1);
///     if (!failure.empty() && !m_Failure->Failed(account, failure))
///         rows.Clear();      // never another account's rows
///     else if (failure.empty())
///         m_Failure->Fetched(account);
///
/// It remembers the account whose rows the list shows, so a failed fetch of
/// that same account may keep them: the line then says they are the rows of
/// an earlier fetch. A failed fetch of another account keeps none.
///
/// GUI thread only; a child of the panel, which owns it.
class ListFailureLine : public wxStaticText
{
public:
    /// The words before the reason.
    static constexpr const char* Lead = "The fetch failed.";
    /// The words after the reason while earlier rows stay.
    static constexpr const char* Stale = "The rows shown are from an earlier fetch.";
    /// What a refused export adds below the line's words.
    static constexpr const char* NotExported =
        "Nothing was saved: export again once the list has been fetched.";
    /// What a refused export says while a fetch of the list is out.
    static constexpr const char* StillFetching = "The list is still being fetched; nothing was saved.";

    explicit ListFailureLine(wxWindow* parent);

    /// A new line in `parent`, added to `sizer` at `index` over the list's width.
    static ListFailureLine* Insert(wxWindow& parent, wxSizer& sizer, std::size_t index);

    /// A fetch of the list is out: what the list shows is about to change
    /// (another account's rows emptied, or rows of an earlier fetch), so an
    /// export is refused until the fetch's outcome comes (Fetched, Failed,
    /// FailedOver, ShowFailure) or FetchDropped().
    void Fetching();
    /// The fetch out was given up without an outcome.
    void FetchDropped() { m_Fetching = false; }
    /// A fetch is out (Fetching) and its outcome has not come.
    bool IsFetching() const { return m_Fetching; }

    /// A fetch of `account` brought its list: the line goes.
    void Fetched(const std::string& account);
    /// A fetch of `account` failed with `reason` (FetchFailure). True when
    /// the rows shown are `account`'s own and may stay, which the line then
    /// says; false when the caller must empty them.
    bool Failed(const std::string& account, const std::string& reason);
    /// A failed fetch of `account` for a list that reloads from that
    /// account's own table, which still holds an earlier fetch's rows when
    /// `rowsShown`: the line says why, and that those rows are stale.
    void FailedOver(const std::string& account, const std::string& reason, bool rowsShown);
    /// The list shows no rows: the line goes, and no rows are kept later.
    void Emptied();
    /// For a list of several accounts' rows, each under its own id, which
    /// keeps track of them itself: says `reason`, and that the rows shown are
    /// of an earlier fetch when `staleRowsShown`.
    void ShowFailure(const std::string& reason, bool staleRowsShown);

    /// The line is shown.
    bool IsFailing() const { return IsShown(); }
    /// What the line says, whole, as one line: the label as shown is
    /// broken into lines at the list's width.
    wxString GetLabel() const override { return m_Text; }

    /// The first line below `window` (or `window` itself) that is shown, else null.
    static const ListFailureLine* FailingIn(const wxWindow& window);
    /// The first line below `window` (or `window` itself) whose fetch is out, else null.
    static const ListFailureLine* FetchingIn(const wxWindow& window);
    /// Before an export of what `window` shows: while a line in it says a
    /// fetch failed, the sheets would read as an account without rows (or
    /// show stale ones), and while a fetch of one of its lists is out they
    /// would hold rows about to go (or none), so nothing is written; a
    /// message over `window` says why, and the answer is true. False, and
    /// nothing shown, otherwise.
    static bool RefuseExport(wxWindow& window);
    /// The account whose fetched rows the first line below `window` that
    /// has one says its list shows ("": none, or no account list): the
    /// account an export of `window` names.
    static std::string AccountShownIn(const wxWindow& window);
    /// The account whose fetched rows the list shows ("": none).
    const std::string& GetRowsAccount() const { return m_RowsAccount; }

private:
    void Say(const wxString& text);
    /// The line's text broken into lines of at most `width` pixels.
    void WrapText(int width);

    std::string m_RowsAccount;
    /// What the line says, before it is wrapped.
    wxString m_Text;
    int m_WrappedWidth = -1;
    bool m_Fetching = false;
};
