/*
 * Two timers drive the dialog. The progress timer polls the worker, first for a message to show
 * and then for its counters; when the worker has ended with no message left, it hands over to the
 * one-shot start timer, which calls StartTrading. Message boxes and the settings dialog run loops
 * of their own, in which other handlers can still come in, so the handlers check m_started,
 * m_closed and m_openSettings before they act. EndWith is called from CloseAfterStart and
 * OnDismiss, whichever sets m_closed first.
 */
#include "launcher/gui/QUIRTALauncherDialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>

#include "launcher/LauncherConfig.h"
#include "launcher/LauncherProgress.h"
#include "launcher/gui/LauncherIcon.h"
#include "launcher/gui/SettingsDialogProp.h"
#include "platform/DetachedStart.h"
#include "platform/ProcessList.h"
#include "platform/ProgramNames.h"
#include "ui/ModalPrompt.h"

namespace
{
constexpr int kProgressInterval = 100;
constexpr int kStartDelay = 1000;
constexpr const char* kPicture = "login-00.png";
} // namespace

QUIRTALauncherDialog::QUIRTALauncherDialog(wxWindow* parent, wxWindowID id, LauncherConfig& config)
    : DialogBase(parent, id, _("TIKO Pro Updater"), wxDefaultPosition, wxDefaultSize, 0), m_config(config),
      m_progressTimer(this), m_startTimer(this)
{
    SetName("wxID_ANY");
    SetClientSize(kWidth, kHeight);
    SetMinSize(wxSize(kWidth, kHeight));

    m_gauge = new wxGauge(this, wxID_ANY, 100, wxPoint(56, 200), wxSize(270, 16), wxGA_HORIZONTAL,
                          wxDefaultValidator, "ID_GAUGETOTAL");
    m_btnContinue = new wxButton(this, wxID_ANY, _("Continue"), wxPoint(169, 226), wxSize(75, 23), 0,
                                 wxDefaultValidator, "ID_BTNSTART");
    m_btnCancel = new wxButton(this, wxID_ANY, _("Cancel"), wxPoint(250, 226), wxSize(75, 23), 0,
                               wxDefaultValidator, "ID_CANCEL");
    m_btnSettings = new wxButton(this, wxID_ANY, _("Settings"), wxPoint(56, 226), wxSize(75, 23),
                                 wxBORDER_NONE, wxDefaultValidator, "ID_BTNSETTINGS");
    m_textTotal = new wxStaticText(this, wxID_ANY, wxEmptyString, wxPoint(16, 176), wxDefaultSize,
                                   wxTRANSPARENT_WINDOW, "ID_TEXTTOTAL");
    Centre(wxBOTH);

    m_btnContinue->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StartTrading(); });
    m_btnCancel->Bind(wxEVT_BUTTON, &QUIRTALauncherDialog::OnCancel, this);
    m_btnSettings->Bind(wxEVT_BUTTON, &QUIRTALauncherDialog::OnSettings, this);
    Bind(wxEVT_PAINT, &QUIRTALauncherDialog::OnPaint, this);
    Bind(wxEVT_TIMER, &QUIRTALauncherDialog::OnProgressTimer, this, m_progressTimer.GetId());
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { StartTrading(); }, m_startTimer.GetId());
    // Continue stays off until OnProgressTimer has seen the run end.
    m_btnContinue->Disable();

    {
        // A damaged picture only means a plain background.
        wxLogNull quiet;
        wxImage picture;
        if (wxFileExists(kPicture) && picture.LoadFile(kPicture, wxBITMAP_TYPE_ANY) && picture.IsOk())
        {
            // Stretched to the client size without keeping its proportions, so that OnPaint can
            // draw it at the origin as it is.
            picture.Rescale(kWidth, kHeight, wxIMAGE_QUALITY_HIGH);
            m_backgroundBitmap = wxBitmap(picture);
        }
    }
    if (const wxIcon icon = LauncherIcon(); icon.IsOk())
        SetIcon(icon);

    // Read before StartUpdate, which takes the server, the port and the URL from it.
    m_config.Read();
    m_worker.SetProcessLines(ListRunningExecutables());
    StartUpdate();
    // Ticks arrive through the event loop, so none can come before the constructor is through.
    m_progressTimer.Start(kProgressInterval);
    SetDoubleBuffered(true);
}

void QUIRTALauncherDialog::StartUpdate()
{
    // Reads the configuration at each call instead of keeping the values, because OnSettings calls
    // it again after a Save.
    m_worker.StartUpdate(m_config.UpdateServerToUse(), m_config.m_Port, m_config.m_UpdateURL);
}

void QUIRTALauncherDialog::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (m_backgroundBitmap.IsOk())
        dc.DrawBitmap(m_backgroundBitmap, 0, 0);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(wxColour(255, 255, 255));
    // The progress line is painted from the worker's current values, not held in a control, so it
    // moves only when OnProgressTimer has its rectangle redrawn.
    dc.DrawText(LauncherProgress::Line(m_worker.GetCurrent(), m_worker.GetTotal(), m_worker.GetCurrentFile()),
                56, 180);
}

void QUIRTALauncherDialog::OnProgressTimer(wxTimerEvent&)
{
    // A waiting message comes first: the gauge and the end of the run are looked at on a later
    // tick.
    if (ShowWorkerPrompt())
        return;
    m_gauge->SetValue(LauncherProgress::Gauge(m_worker.GetCurrent(), m_worker.GetTotal()));
    // A stopped worker counts as finished only when its message is empty too; otherwise the timer
    // goes on ticking and no start is scheduled.
    if (!m_worker.IsRunning() && m_worker.GetMessage().empty())
    {
        m_progressTimer.Stop();
        m_btnContinue->Enable();
        m_startTimer.StartOnce(kStartDelay);
    }
    // Both areas are redrawn without erasing them first; the second begins at 56, 180, where
    // OnPaint draws the progress line.
    RefreshRect(wxRect(56, 140, 156, 160), false);
    RefreshRect(wxRect(56, 180, 256, 200), false);
}

bool QUIRTALauncherDialog::ShowWorkerPrompt()
{
    const std::optional<WorkerPrompt> prompt = m_worker.GetPendingPrompt();
    if (!prompt)
        return false;
    // The box runs a loop of its own, in which this timer would tick and
    // show the same message again.
    m_progressTimer.Stop();
    ModalPrompt::ShowMessage(prompt->Compose(), wxMessageBoxCaptionStr, wxOK | wxCENTRE);
    // Only now, with the box closed, is the worker told to go on; the number says which message
    // was shown.
    m_worker.PromptShown(prompt->number);
    // If a start, a dismissal or the settings came in while the box was open, the timer they
    // stopped must stay stopped.
    if (!m_started && !m_closed && m_openSettings == nullptr)
        m_progressTimer.Start(kProgressInterval);
    return true;
}

void QUIRTALauncherDialog::StartTrading()
{
    // A second Continue, or the timer after a Continue, finds the program started.
    if (m_started || m_closed)
        return;
    m_started = true;
    m_progressTimer.Stop();
    m_startTimer.Stop();
    m_btnContinue->Disable();
    // The worker is stopped before the program is launched, so that no update runs beside it.
    m_worker.StopUpdate();
    m_worker.ClearEntries();

    const std::string program = ProgramFileName(kTradingProgram);
    const DetachedStart start = StartDetached(program);
    if (!start.started)
    {
        wxString message = _("Cannot start ");
        message << wxString::FromUTF8(program) << ": " << wxString::FromUTF8(start.reason) << ".";
        ModalPrompt::ShowMessage(message, _("Error"), wxOK | wxICON_ERROR | wxCENTRE);
    }
    // Closing waits for a later pass of the event loop, when the button or timer handler that led
    // here has returned.
    CallAfter(&QUIRTALauncherDialog::CloseAfterStart);
}

void QUIRTALauncherDialog::CloseAfterStart()
{
    // A dismissal may have come before the queued call, and after a start during the settings both
    // that call and OnSettings can arrive here.
    if (m_closed)
        return;
    // The settings' own loop runs: it ends first, storing nothing, and the
    // settings handler closes this dialog when it returns.
    if (m_openSettings != nullptr)
    {
        m_openSettings->EndWith(wxID_CANCEL);
        return;
    }
    m_closed = true;
    EndWith(wxID_OK);
}

void QUIRTALauncherDialog::OnCancel(wxCommandEvent&)
{
    OnDismiss();
}

void QUIRTALauncherDialog::OnDismiss()
{
    if (m_closed)
        return;
    m_progressTimer.Stop();
    // Cancel means nothing starts, not even a start already waiting.
    m_startTimer.Stop();
    m_worker.StopUpdate();
    m_worker.ClearEntries();
    m_closed = true;
    EndWith(wxID_CANCEL);
}

void QUIRTALauncherDialog::OnSettings(wxCommandEvent&)
{
    if (m_started || m_closed || m_openSettings != nullptr)
        return;
    // m_startTimer is left alone, so StartTrading may be called from within the settings' loop
    // below.
    m_progressTimer.Stop();
    m_worker.StopUpdate();
    m_worker.ClearEntries();

    SettingsDialogProp settings(this, wxID_ANY, m_config);
    settings.Centre(wxBOTH);
    settings.LoadSettings();
    // Set just while ShowPrompt runs, as the object is a local: CloseAfterStart ends the settings
    // through this pointer, so it must be null again before the object goes.
    m_openSettings = &settings;
    const int answer = settings.ShowPrompt();
    m_openSettings = nullptr;

    if (m_started)
    {
        CloseAfterStart();
        return;
    }
    if (answer == wxID_OK)
    {
        // The new run supersedes a start that was waiting for the old one.
        m_startTimer.Stop();
        // Continue may still be enabled from the run before.
        m_btnContinue->Disable();
        m_progressTimer.Start(kProgressInterval);
        StartUpdate();
    }
}
