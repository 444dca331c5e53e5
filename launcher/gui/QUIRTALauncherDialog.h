#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/timer.h>

#include "launcher/UpdaterThread.h"
#include "ui/DialogBase.h"

class LauncherConfig;
class SettingsDialogProp;
class wxButton;
class wxGauge;
class wxStaticText;

/// The launcher's only window: a borderless 394 × 335 dialog over the login
/// picture that runs the update, shows its progress, lets the user change
/// the connection settings, and one second after a run has ended starts the
/// trading program from the working directory, once, and closes.
///
/// Construction reads the configuration, takes the process list once and
/// starts the first run; a 100 ms timer follows it. Cancel (also Esc) stops
/// and joins the worker and ends with wxID_CANCEL without starting anything;
/// a start ends it with wxID_OK (after a message box naming the program and
/// the reason when the start failed). Settings pauses the update: Save runs
/// it again with the saved values, Cancel leaves it paused; a start timer
/// already running keeps running and, when it fires, closes the settings
/// (storing nothing) and starts the program. The worker's messages (the
/// desktop shortcut's, a working directory that cannot be written) are shown
/// from the progress timer, one box at a time, while the worker waits for
/// them; Cancel ends that wait too. GUI thread only.
class QUIRTALauncherDialog : public DialogBase
{
public:
    /// The program this dialog starts, by its Windows name.
    static constexpr const char* kTradingProgram = "Tickora.exe";
    static constexpr int kWidth = 394;
    static constexpr int kHeight = 335;

    /// `config` outlives the dialog; it is read here and written by the settings' Save.
    QUIRTALauncherDialog(wxWindow* parent, wxWindowID id, LauncherConfig& config);
    QUIRTALauncherDialog(const QUIRTALauncherDialog&) = delete;
    QUIRTALauncherDialog& operator=(const QUIRTALauncherDialog&) = delete;

    const UpdaterThread& GetWorker() const { return m_worker; }
    /// A run is being followed (the progress timer runs).
    bool IsFollowingUpdate() const { return m_progressTimer.IsRunning(); }
    /// The one-second wait before the start is running.
    bool IsStartPending() const { return m_startTimer.IsRunning(); }
    /// The trading program's start was attempted (at most once per dialog).
    bool HasStartedTrading() const { return m_started; }
    /// The picture loaded from the working directory.
    bool HasBackground() const { return m_backgroundBitmap.IsOk(); }

protected:
    /// Esc and the close box: as Cancel.
    void OnDismiss() override;

private:
    void StartUpdate();
    void OnPaint(wxPaintEvent& event);
    void OnProgressTimer(wxTimerEvent& event);
    /// Shows the message the worker waits on, if any, and lets it go on.
    bool ShowWorkerPrompt();
    void OnCancel(wxCommandEvent& event);
    void OnSettings(wxCommandEvent& event);
    void StartTrading();
    void CloseAfterStart();

    LauncherConfig& m_config;
    UpdaterThread m_worker;
    wxTimer m_progressTimer;
    wxTimer m_startTimer;
    wxBitmap m_backgroundBitmap;
    wxGauge* m_gauge = nullptr;
    wxButton* m_btnContinue = nullptr;
    wxButton* m_btnCancel = nullptr;
    wxButton* m_btnSettings = nullptr;
    wxStaticText* m_textTotal = nullptr;
    /// The settings dialog while it is shown.
    SettingsDialogProp* m_openSettings = nullptr;
    bool m_started = false;
    bool m_closed = false;
};
