#include "app/MainApp.h"

#include <csignal>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <system_error>

#include <wx/dialog.h>
#include <wx/event.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/splash.h>

#include "app/AdsDlg.h"
#include "app/BannerLoader.h"
#include "app/MainForm.h"
#include "app/SettingsDialogProp.h"
#include "app/core/AfterLoginSteps.h"
#include "app/core/SaveFailedText.h"
#include "app/core/StartAccount.h"
#include "engine/TIKOProClass.h"
#include "engine/accounts/Accounts.h"
#include "engine/display/Display.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "login/LoginDialog2.h"
#include "platform/Milestone.h"
#include "platform/gtk/KeyboardFocus.h"
#include "transport/RequestJoiner.h"
#include "ui/GuiThreadWake.h"
#include "ui/IdleEvents.h"
#include "ui/ModalPrompt.h"
#include "ui/UserDateFormat.h"

MainApp::MainApp() = default;

MainApp::~MainApp() = default;

bool MainApp::OnInit()
{
    // The session manager and a terminal's Ctrl+C end the program the way
    // the user would: settings written, threads joined.
    SetSignalHandler(SIGTERM, &MainApp::TerminateSignalHandler);
    SetSignalHandler(SIGINT, &MainApp::TerminateSignalHandler);

    // Before any thread runs: it sets the environment for a moment.
    UseUserDateFormat();
    wxInitAllImageHandlers();
    // A picture that is missing or broken is simply not shown.
    wxImage::SetDefaultLoadFlags(0);
    // No window here handles update-UI events (commands are enabled where
    // their state changes), yet by default the toolkit sends one to every
    // window of the tree after each turn of the event loop: with a page of
    // live market windows that was a fifth of the GUI thread's time. A
    // window that ever needs them asks with wxWS_EX_PROCESS_UI_UPDATES.
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    // The same for idle events: after each turn of the loop the toolkit
    // offered one to every window of the tree, each looking through all of
    // its handlers for one, a quarter of the GUI thread's time with ten live
    // market windows. The windows with an idle handler (the grids, the
    // pickers, the toolbars, the floating frames, the settings' property grid,
    // the ETF order's captions, the rich texts) ask with wxWS_EX_PROCESS_IDLE;
    // the toolkit's own idle work (OnInternalIdle) goes on for every window.
    OfferIdleEventsOnRequest(*this);
    // A page the workspace notebook selects takes the keyboard before GTK
    // has realized it; the keys typed meanwhile must reach it.
    RealizeKeyboardFocusAtOnce();
    m_IsSyariah = false;
    m_IsMargin = false;
    m_MainForm = nullptr;

    m_ConfigSaved = std::make_unique<GuiThreadWake>([this] { OnConfigSaved(); });
    m_ConfigSaver.SetOnSaved(m_ConfigSaved->Waker());
    ReadConfig();
    if (!m_Engine)
    {
        try
        {
            m_Engine = std::make_unique<TIKOProClass>();
        }
        catch (const std::runtime_error& error)
        {
            ModalPrompt::ShowMessage(wxString::FromUTF8(error.what()), _("Error"), wxOK | wxICON_ERROR);
            return false;
        }
        TIKOProClass::SetGlobal(m_Engine.get());
        m_Engine->ReadDeviceIdentity();
    }

    m_LoginDialog = new LoginDialog2(*this, nullptr, wxID_ANY);
    ApplyServerSettings(m_Config.Get(), m_Engine->GetServers());
    // The login dialog does not wait for the banners: a storage host that
    // does not answer must not keep the program from showing.
    LoadBanners();

    // The password on the command line is the program's interface for a
    // scripted start; it goes into the field and nowhere else.
    if (argc >= 3)
        m_LoginDialog->StartAutoLogin(argv[1], argv[2]);

    if (ModalPrompt::ShowModal(*m_LoginDialog) != wxID_OK)
    {
        // A login that was asked and then given up saved the settings.
        FinishConfigSaves();
        // The dialog is a top-level window without a parent: it must go
        // before the engine it refers to, and with it the loading it ran.
        delete m_LoginDialog;
        m_LoginDialog = nullptr;
        m_BannerLoader.reset();
        DeleteEngine();
        // Animations are the toolkit's objects: they go before it shuts down.
        m_TickerAnimations.clear();
        return false;
    }

    WriteConfig();
    // The saved pages open once the login dialog is gone: their account
    // windows ask for the PIN as they open, and a prompt asked while the
    // login dialog still stood would wait under it, with the page's load
    // and the login's end both held by its modal loop. A window that goes
    // first takes the call with it.
    if (m_MainForm)
        m_MainForm->CallAfter([this] { OpenStartPages(); });
    return true;
}

std::vector<WorkStep> MainApp::LoadingSteps()
{
    return AfterLoginSteps(*m_Engine, m_Config.Get());
}

void MainApp::InitAfterLogin()
{
    TIKOProClass& engine = *m_Engine;
    const StartAccount start = ChooseStartAccount(engine.GetAccounts().GetAccountTable());
    if (!start.m_Account.empty())
        engine.SetCurrentAccount(start.m_Account);
    m_IsSyariah = m_IsSyariah || start.m_IsSyariah;
    m_IsMargin = m_IsMargin || start.m_IsMargin;
    engine.SetSyariahAccountFlag(m_IsSyariah);

    // Without an engine thread the program runs on without the market-data stream.
    engine.StartThread();
}

void MainApp::CreateMainForm()
{
    if (m_IsSyariah)
    {
        const wxBitmap splash("tiko-syariah.png", wxBITMAP_TYPE_PNG);
        // The splash closes itself; the program does not wait for it.
        if (splash.IsOk())
            new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 2000, nullptr, wxID_ANY,
                               wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    }

    // From here on the toolkit's own complaints never reach the user.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_FatalError);

    const AppConfig::Values settings = m_Config.Get();
    m_MainForm = new MainForm(*this, nullptr, wxID_ANY, wxPoint(settings.m_PosX, settings.m_PosY),
                              wxSize(settings.m_SizeX, settings.m_SizeY));
    m_MainForm->NoteMilestoneWhenDrawn("main-window-drawn");
    m_MainForm->Show();
    // An order's answer, the first one included, shows in a box made while
    // the program waits.
    ModalPrompt::MakeMessageBoxAhead();
    NoteMilestone("main-window");
    SetTopWindow(m_MainForm);
    m_MainForm->ApplySkin(settings.m_Skin);
    WriteConfig();
}

void MainApp::OpenStartPages()
{
    // Not modal: a second loop would hold whatever opened it until the
    // promotion is closed. It comes after the pages, whose PIN prompts and
    // messages are answered by then, and waits for any question still open:
    // shown first, it took the focus and the window manager kept the
    // prompts under it.
    m_MainForm->OpenDefaultWorkspaces(
        [this]
        {
            if (m_MainForm && !m_Engine->GetDisplay().GetPopupBanners().empty())
                AdsDlg::ShowOver(m_Engine->GetDisplay(), *m_MainForm, m_ModalDialogs);
        });
}

int MainApp::OnRun()
{
    // The main window can be gone before the main loop starts (the session
    // ended while the login was still finishing): nothing is left to run.
    if (!m_MainForm)
        return 0;
    return wxApp::OnRun();
}

int MainApp::OnExit()
{
    // The order of the end:
    //  1. the settings file, waited for;
    //  2. the windows: a main window still shown is closed (its own logout
    //     is bounded), the login dialog goes, cancelling and joining its
    //     login or loading;
    //  3. the banner loader, cancelling and joining its worker;
    //  4. the request workers that outlived their windows (orders), joined
    //     by the engine's request joiner as they end within their time-out;
    //  5. the engine thread, stopped and joined;
    //  6. the engine, and with it the transfer library;
    //  7. the toolkit's pictures and the message boxes made ahead, before
    //     the toolkit goes.
    // Every thread is joined by its owner on the way; none is detached.
    m_ConfigSaver.Save();
    FinishConfigSaves();
    if (wxWindow* top = GetTopWindow())
        top->Close(false);
    delete m_LoginDialog;
    m_LoginDialog = nullptr;
    m_BannerLoader.reset();
    DeleteEngine();
    m_TickerAnimations.clear();
    ModalPrompt::DropMessageBoxesMadeAhead();
    return wxApp::OnExit();
}

void MainApp::ReadConfig()
{
    m_Config.Read();
}

bool MainApp::ShowConnectionSettings(wxWindow* parent)
{
    return SettingsDialogProp::Run(m_Config, &m_Engine->GetServers(), parent);
}

void MainApp::WriteConfig()
{
    // The file is flushed to disk on the saver's worker: the login click and
    // the main window's start never wait for it. A failure is told here, at
    // a moment the caller chose, never while a login's reply may arrive.
    m_ConfigSaver.Save();
    TellConfigFailure();
}

void MainApp::OnConfigSaved()
{
    // With the main window up a failure is told as soon as it is known; before
    // it, the login's own moments tell it (the main window's first save).
    if (m_MainForm)
        TellConfigFailure();
}

void MainApp::FinishConfigSaves()
{
    m_ConfigSaver.Wait();
    TellConfigFailure();
}

void MainApp::TellConfigFailure()
{
    const std::optional<std::error_code> error = m_ConfigSaver.TakeFailure();
    if (!error || m_ConfigFailureTold)
        return;
    // The settings still hold for this run; the user learns once that they
    // will be gone at the next start, and where they could not be written.
    m_ConfigFailureTold = true;
    wxFileName file(m_Config.GetFileName());
    file.MakeAbsolute();
    const wxString text = SaveFailedText(file.GetFullPath(), *error);
    std::fprintf(stderr, "%s\n", static_cast<const char*>(text.utf8_str()));
    if (!m_Terminating)
        ModalPrompt::ShowMessage(text, _("Settings"), wxOK | wxICON_ERROR | wxCENTRE,
                                 m_MainForm != nullptr && m_MainForm->IsShown() ? m_MainForm : nullptr);
}

Servers& MainApp::GetServers()
{
    return m_Engine->GetServers();
}

Session& MainApp::GetSession()
{
    return m_Engine->GetSession();
}

const Display& MainApp::GetDisplay()
{
    return m_Engine->GetDisplay();
}

void MainApp::LoadBanners()
{
    m_BannerLoader =
        std::make_unique<BannerLoader>(m_Engine->GetServers(), m_Engine->GetDisplay(), m_TickerAnimations);
    m_BannerLoader->Start([this] { OnBannersLoaded(); });
}

void MainApp::OnBannersLoaded()
{
    if (m_LoginDialog)
        m_LoginDialog->ShowArrivedBanners();
    if (m_MainForm)
        m_MainForm->ShowTickerBanners();
}

void MainApp::OnMainFormDestroyed()
{
    m_MainForm = nullptr;
    if (m_Engine)
        m_Engine->StopThread();
    ExitMainLoop();
}

void MainApp::DeleteEngine()
{
    if (!m_Engine)
        return;
    // Orders whose windows went while they ran end within their time-out;
    // their transfers need the transfer library, which goes with the engine.
    m_Engine->GetRequestJoiner().JoinAll();
    // StopThread joins the engine thread, so the engine can go at once.
    m_Engine->StopThread();
    TIKOProClass::SetGlobal(nullptr);
    m_Engine.reset();
}

void MainApp::TerminateSignalHandler(int)
{
    // The toolkit calls this from its event loop, not from the signal itself.
    wxGetApp().OnTerminateRequest();
}

void MainApp::OnTerminateRequest()
{
    m_Terminating = true;
    // Modal loops nest, and only the innermost one can end: a message box or
    // a prompt first (as if cancelled), then the login dialog (without a
    // login), each time coming back here once that loop has returned. The
    // main window goes last, without asking.
    if (ModalPrompt::EndInnermostMessage())
    {
        CallAfter(&MainApp::OnTerminateRequest);
        return;
    }
    wxDialog* innerPrompt = nullptr;
    bool loginShown = false;
    for (wxWindow* window : wxTopLevelWindows)
    {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (!dialog || !dialog->IsModal())
            continue;
        if (dialog == static_cast<wxDialog*>(m_LoginDialog))
            loginShown = true;
        else
            innerPrompt = dialog;
    }
    if (innerPrompt || loginShown)
    {
        // The login dialog's own close gives up a login or a loading that
        // is still out.
        if (innerPrompt)
            innerPrompt->EndModal(wxID_CANCEL);
        else
        {
            // Shown again after an expired session: the main window ends
            // with it, without the quit prompt a cancelled login would bring.
            if (m_MainForm)
                m_MainForm->EndSession();
            m_LoginDialog->Close();
        }
        CallAfter(&MainApp::OnTerminateRequest);
        return;
    }
    if (m_MainForm)
        m_MainForm->EndSession();
}
