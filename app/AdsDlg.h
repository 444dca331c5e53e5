#pragma once

#include <map>

#include <wx/eventfilter.h>

#include "app/AdsDlgUI.h"
#include "engine/display/BannerItem.h"

class Display;
class OpenModalDialogs;

/// The promotional dialog shown once after the first login: it opens on
/// "banner/Margin.png" and each tick of its picture timer shows the next
/// popup banner of the engine (1, 2, ..., the last, then 0 again); a click
/// on the picture opens the current banner's link when it is a web link.
///
/// The application shows it over the main window (ShowOver), without a modal
/// loop: the login dialog that is still finishing underneath must not wait
/// for it. It never stands over a question: while a modal dialog or message
/// box is open it waits, and shows once the last one is answered. Esc closes
/// it, also on a screen without a window manager, where it has no close box,
/// and whichever window of the program has the keyboard focus, unless a modal
/// dialog is open (the key is that dialog's). Reads the engine's popup
/// banners, which must not change while it lives. GUI thread only.
class AdsDlg : public AdsDlgUI, private wxEventFilter
{
public:
    /// `parent`: the window it stays above and goes with (none: on its own).
    explicit AdsDlg(const Display& display, const wxString& title = wxEmptyString,
                    wxWindow* parent = nullptr);
    ~AdsDlg() override;

    /// Opens the dialog above `parent` with its picture timer at 5 s, at once
    /// or, while `modals` has a dialog open, once none is; it destroys itself
    /// when closed, or goes with `parent`. `modals` outlives it.
    static AdsDlg* ShowOver(const Display& display, wxWindow& parent, const OpenModalDialogs& modals);

    /// Whether a promotion stands shown over `parent` now.
    static bool IsShownOver(const wxWindow& parent);

    /// Starts the picture timer, repeating every `milliseconds`.
    void StartAdTimer(int milliseconds);

protected:
    void OnBannerLeftUp(wxMouseEvent& event) override;
    void OnAdTimer(wxTimerEvent& event) override;
    /// Esc and the close box: a modal dialog ends with wxID_CANCEL, one
    /// shown without a loop destroys itself.
    void OnDismiss() override;

private:
    /// Shown once no modal dialog is open; polled by m_ShowTimer until then.
    void ShowWhenNothingIsAsked();
    /// Esc pressed in any window of the program, while it is shown over it.
    int FilterEvent(wxEvent& event) override;
    void StopFilteringKeys();

    const std::map<int, BannerItem>& m_Banners;
    /// The key of the current popup banner.
    int m_Index = 0;
    const OpenModalDialogs* m_Modals = nullptr;
    wxTimer m_ShowTimer;
    bool m_FilteringKeys = false;
};
