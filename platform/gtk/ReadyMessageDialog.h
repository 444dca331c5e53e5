#pragma once

#include <functional>

#include <wx/msgdlg.h>

/// A wxMessageDialog whose toolkit box is made and realized ahead, while the
/// event loop has nothing else to do: shown, it only puts its text, title,
/// parent and default answer into the box and maps it. Making a GtkMessageDialog
/// and its window on the display takes the GUI thread milliseconds, which a
/// box that answers an order would add to the customer's wait.
///
/// The box is the one the toolkit's wxMessageDialog makes for the style (the
/// same message type and buttons), shown and answered by the toolkit's own
/// ShowModal, so it says, offers and places itself as that one does. Styles
/// without a ready box (custom labels, Help, Yes/No/Cancel, no icon, stay on
/// top, an extended message) are made the toolkit's way. Each box shown
/// makes the next one of its kind ahead once the loop is idle.
/// GUI thread only.
class ReadyMessageDialog : public wxMessageDialog
{
public:
    ReadyMessageDialog(wxWindow* parent, const wxString& message, const wxString& caption, long style);
    ~ReadyMessageDialog() override;
    ReadyMessageDialog(const ReadyMessageDialog&) = delete;
    ReadyMessageDialog& operator=(const ReadyMessageDialog&) = delete;

    int ShowModal() override;

    /// While the box is being answered (in its answer's signal): hides it
    /// now and keeps it past ShowModal, which would otherwise tear it down
    /// at once, costing the GUI thread a millisecond that an order's answer
    /// arriving then waits for. Nothing when the box is not shown.
    void KeepPastItsAnswer();
    /// The box KeepPastItsAnswer kept, as its teardown to run later (it
    /// runs once); empty when none was kept.
    std::function<void()> TakeKeptBox();

    /// Makes a box for `style` ahead once the event loop is idle, unless one
    /// is ready or on its way; nothing for a style without ready boxes.
    static void MakeAhead(long style);
    /// Destroys the boxes made ahead and those on their way; for the end of
    /// the program, before the toolkit goes.
    static void DropAll();

private:
    /// The answered box, hidden, that ShowModal left standing.
    void* m_Kept = nullptr;
};
