#pragma once

#include <wx/frame.h>

class MainFormHost;

/// The main window, shown after the first successful login: for now a frame
/// with the animated ticker banners along its top. Closing it asks
/// "Are you sure?"; on Yes it logs out, keeps its position and size in the
/// settings and is destroyed, which ends the program. GUI thread only.
class MainForm : public wxFrame
{
public:
    /// `pos` and `size` (client size) are the configured ones; the window is
    /// maximised instead when the settings say it was.
    MainForm(MainFormHost& host, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);
    /// Tells the host, which ends the program.
    ~MainForm() override;

    /// Asks the user; on Yes ends the session (EndSession).
    void QuitApplication();
    /// Without asking: logs out of the trading server, stores the window's
    /// position, size and state in the settings (the application writes the
    /// file) and destroys the window.
    void EndSession();

private:
    void OnClose(wxCloseEvent& event);
    /// One scaled animation per ticker banner the user may see (the syariah
    /// audience of the banner against the user's account), with the banner's
    /// position in the engine's map as its window id.
    void CreateTickerBanners();

    MainFormHost& m_Host;
};
