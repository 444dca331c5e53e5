#pragma once

#include <chrono>
#include <initializer_list>
#include <optional>
#include <vector>

#include <wx/dialog.h>
#include <wx/gdicmn.h>

class wxScrolledWindow;
class wxSizer;

/// The base of every dialog of the program: the generated layouts (the
/// `...UI` classes) derive from it instead of wxDialog, and the dialogs over
/// them inherit one behaviour.
///
/// - Values move in TransferDataToWindow (the toolkit calls it when the
///   dialog is shown; the dialog's data fills its controls) and
///   TransferDataFromWindow (Accept() calls it; the controls go back into
///   the data). Tests call both directly.
/// - ShowPrompt() shows the dialog modally through ModalPrompt, so tests
///   answer it; EndWith() ends it the same way whether a modal loop runs or
///   a test showed it without one.
/// - Esc (but in a picker's open list, which it closes), the close box and
///   a wxID_CANCEL button all end in OnDismiss(), a
///   wxID_OK button in Accept(); Enter where the focused control does not
///   take Enter itself (a text field that reports Enter, a multi-line text,
///   a button) ends in OnAffirm(). A dialog overrides those two to say what
///   cancelling and confirming mean for it, and routes its own cancel
///   button to Dismiss().
/// - A dialog that sends an order or moves money names its send buttons
///   (SetSendButtons). Enter then never sends: on a send button it does
///   nothing, and OnAffirm() never clicks one; only a click, or Space on the
///   focused send button, sends. Esc still dismisses.
/// - A dialog whose layout is bigger than the work area of the display it
///   opens on scrolls: when it is shown (FitInto), its content moves into a
///   scrolled area and the dialog takes at most the work area, lying inside
///   it. The row named by SetButtonRow stays below the scrolled area, always
///   in view; the windows named by SetSelfScrolling shrink first. Where the
///   layout fits, nothing changes. Once shown, the dialog is fitted again
///   when the window manager tells its frame and when its layout grows (the
///   toolkit measures a font set before the show only once the dialog is on
///   the screen): a scrolled dialog keeps the width its content needs.
///
/// GUI thread only.
class DialogBase : public wxDialog
{
public:
    DialogBase(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);

    /// Shows the dialog modally (ModalPrompt::ShowModal) and returns its end code.
    int ShowPrompt();
    /// Ends the dialog with `code` (ModalPrompt::EndDialog).
    void EndWith(int code);
    /// Validates and reads the controls (TransferDataFromWindow); when both
    /// agree, ends with wxID_OK and returns true. Otherwise the dialog stays.
    bool Accept();
    /// What Esc, the close box and a cancel button do: OnDismiss().
    void Dismiss() { OnDismiss(); }
    /// Names the buttons that send an order or move money (any kind of
    /// button; null entries are skipped). A send button that is the
    /// dialog's default item stops being it.
    void SetSendButtons(std::initializer_list<wxWindow*> buttons);
    /// Whether `window` is one of the send buttons.
    bool IsSendButton(const wxWindow* window) const;
    /// Names the row of the dialog's buttons: the last item of the dialog's
    /// vertical top sizer. Where the dialog scrolls, the row stays below the
    /// scrolled area. A row that is no such item scrolls with the rest.
    void SetButtonRow(wxSizer* row) { m_ButtonRow = row; }
    /// Names a window that scrolls its own content (a page, a list) and grows
    /// with the dialog: where the layout is too big for the work area, it
    /// gives up as much of its minimum size as the layout is too big, down to
    /// half that minimum, before the dialog's content scrolls.
    void SetSelfScrolling(wxWindow* window) { m_SelfScrolling.push_back(window); }
    /// Fits the dialog, frame included, into `area` (screen pixels): where
    /// the layout's minimum size does not fit, the content scrolls (once
    /// moved into the scrolled area it stays there) and the dialog is sized
    /// to show as much of it as `area` holds; then the dialog is moved inside
    /// `area` where it lies out of it. Show(true) fits into the work area of
    /// the dialog's display. Returns whether the content scrolls.
    bool FitInto(const wxRect& area);
    /// The scrolled area holding the content; null while the layout fits.
    wxScrolledWindow* GetScrolledContent() const { return m_Scroller; }
    /// The window that owns `child`'s events: its parent, or the dialog
    /// where the parent is a dialog's scrolled area. A control that queues
    /// its own event to its owner uses it, since such events do not travel
    /// up the parents and the scrolled area is no owner. Null without parent.
    static wxWindow* OwnerOf(const wxWindow& child);

    /// Shown, the dialog comes where it was put (centred, moved, fitted),
    /// also where the window manager would place it elsewhere.
    bool Show(bool show = true) override;
    /// Lays out the dialog and, where it scrolls, the scrolled content too.
    bool Layout() override;

protected:
    /// Esc, the close box or the dialog's cancel button. Ends with wxID_CANCEL.
    virtual void OnDismiss();
    /// Enter outside a control that takes it. Clicks the affirmative button
    /// (SetAffirmativeId, wxID_OK by default) when the dialog has one that is
    /// shown, enabled and no send button; otherwise nothing.
    virtual void OnAffirm();

private:
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    /// A place the program gives the dialog stands: no correction undoes it.
    void DoSetSize(int x, int y, int width, int height, int sizeFlags) override;
    /// Centred, the dialog stays centred as its size changes (its frame
    /// learned, its layout grown once shown) until it is moved elsewhere. A
    /// parent that is not on the screen yet (a page still opening) gives
    /// way to the screen.
    void DoCentre(int direction) override;
    /// Centres the dialog again where it still stands where it was centred.
    void KeepCentred();
    /// Whether the shown dialog lies past the work area, has another frame
    /// than its fit left, has a layout grown since that fit, or scrolls with
    /// less room than its scrolled area asks for.
    bool NeedsRefit();
    /// The least size of the layout: the scrolled content's where the dialog scrolls.
    wxSize LayoutMinimum() const;

    void GiveUpMinimum(wxSize excess);
    void MoveContentIntoScroller();
    /// The usual wheel over the scrolled content: sideways with Shift, and
    /// where the content scrolls only sideways; otherwise as the toolkit does.
    void OnScrollerWheel(wxMouseEvent& event);

    std::vector<wxWindow*> m_SendButtons;
    wxSizer* m_ButtonRow = nullptr;
    std::vector<wxWindow*> m_SelfScrolling;
    wxScrolledWindow* m_Scroller = nullptr;
    /// The wheel's turn not yet scrolled: a notch of a fine wheel is a part of a line.
    int m_WheelTurn = 0;
    bool m_RefitPending = false;
    bool m_RecentrePending = false;
    /// The program put the dialog somewhere (centred it, moved it) before it
    /// was shown; a dialog never put anywhere is the window manager's to place.
    bool m_Placed = false;
    /// Where and when Show put the dialog, until the window manager placed it.
    struct ShownPlace
    {
        wxPoint at;
        std::chrono::steady_clock::time_point when;
    };
    std::optional<ShownPlace> m_ShownAt;
    /// Where a put-back queued after the window manager's place takes the dialog.
    std::optional<wxPoint> m_PutBackTo;
    /// How the dialog was last centred, and where and at which size that
    /// put it; none once the program put it elsewhere.
    struct CentredPlace
    {
        int direction = 0;
        wxPoint at;
        wxSize size;
    };
    std::optional<CentredPlace> m_Centred;
    bool m_Centring = false;
    /// The frame (outer less client size) and the client size the last fit
    /// left, and the least size of the layout it fitted (the scrolled
    /// content's where the dialog scrolls).
    wxSize m_FittedFrame;
    std::optional<wxSize> m_FittedClient;
    std::optional<wxSize> m_FittedLayout;
};
