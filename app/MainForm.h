#pragma once

#include <chrono>

#include <wx/frame.h>

#include "ui/PolledRequest.h"
#include "ui/core/StepSequence.h"

class MainFormHost;

/// The main window, shown after the first successful login: for now a frame
/// with the animated ticker banners along its top. Closing it asks
/// "Are you sure?"; on Yes it hides at once, logs out on its worker (within
/// LogoutBound, whatever the server does), keeps its position and size in
/// the settings and is then destroyed, which ends the program. GUI thread only.
class MainForm : public wxFrame
{
public:
    /// The longest the program's end waits for the trading server's logout.
    static constexpr std::chrono::milliseconds LogoutBound{3000};

    /// `pos` and `size` (client size) are the configured ones; the window is
    /// maximised instead when the settings say it was.
    MainForm(MainFormHost& host, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    /// Tells the host, which ends the program.
    ~MainForm() override;

    /// Asks the user; on Yes ends the session (EndSession).
    void QuitApplication();
    /// Without asking: stores the window's position, size and state in the
    /// settings (the application writes the file), hides the window, logs
    /// out of the trading server on the window's worker and, once that is
    /// over (LogoutBound at most), destroys the window. A second call while
    /// the first is under way does nothing.
    void EndSession();
    /// Adds the ticker banners not shown yet: one scaled animation per banner
    /// the user may see (the syariah audience of the banner against the
    /// user's account), with the banner's position in the engine's map as its
    /// window id. The construction calls it; the application again when the
    /// banners arrive later.
    void ShowTickerBanners();

private:
    void OnClose(wxCloseEvent& event);

    MainFormHost& m_Host;
    /// Set by EndSession: the window is on its way out.
    bool m_Ending = false;
    /// The logout at the end; its window waits for it hidden.
    PolledRequest<StepSequence> m_Logout;
};
