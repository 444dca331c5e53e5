/*
 * Takes the user from the typed name to the main form, in a window that paints its own panel,
 * labels and marks. Login calls DoLogin, whose worker answers in OnLoginReply; a successful login
 * goes on to RunSuccessSteps, whose loading ends in OnLoadingDone and closes the dialog with
 * wxID_OK. The request (m_Login) and the loading (m_Loading) run in the background, and no new
 * attempt begins while either is busy. The input is disabled meanwhile, so each end of an attempt
 * has to enable it again. Banners, the launcher swap and the automatic login run on separate
 * timers.
 */
#include "login/LoginDialog2.h"

#include <algorithm>
#include <iterator>

#include <curl/curl.h>
#include <wx/dcclient.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/generic/statbmpg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>

#include "engine/ClientVersion.h"
#include "engine/display/Display.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "engine/session/SessionRequests.h"
#include "login/KXLogTarget.h"
#include "login/LoginDialogHost.h"
#include "login/MFADialog.h"
#include "login/PasswordEye.h"
#include "login/PasswordPrompt.h"
#include "login/PasswordResetDlg2.h"
#include "login/WaitDlgUI.h"
#include "login/core/LauncherSwap.h"
#include "login/core/LoginServerChoice.h"
#include "platform/Milestone.h"
#include "settings/AppConfig.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/core/MessageBounds.h"
#include "ui/core/WebLink.h"

namespace
{
const wxColour PanelFill(10, 48, 83);
const wxColour PanelFrame(105, 48, 83);
/// The panel under the column's translucent shade, for what sits on it.
const wxColour ColumnFace(6, 29, 50);
// Black at alpha 100 of 255 leaves 155/255 of the colour below: PanelFill's 10, 48, 83 becomes 6,
// 29, 50, which is ColumnFace. When one of the three changes, the others have to follow, or the
// buttons' background stands out from the column.
const wxColour Shade(0, 0, 0, 100);
const wxColour HeaderShade(0, 0, 255, 100);
const wxColour LabelText(*wxWHITE);
const wxColour VersionText(150, 170, 190);

struct ButtonLook
{
    wxColour face;
    wxColour focusFace;
    wxColour text;
};
const ButtonLook LoginLook{{22, 110, 200}, {44, 134, 224}, *wxWHITE};
const ButtonLook PlainLook{{32, 60, 92}, {48, 82, 120}, {230, 236, 242}};

constexpr int BannerMilliseconds = 5000;
constexpr int LauncherDelayMilliseconds = 100;
constexpr int PollMilliseconds = 100;
constexpr int AutoLoginMilliseconds = 500;

void ApplyLook(CustomButton& button, const ButtonLook& look)
{
    button.SetBackgroundColour(ColumnFace);
    button.FaceColour = look.face;
    button.FocusFaceColour = look.focusFace;
    button.TextColour = look.text;
    // A disabled button takes the column's own colour, so that its face no longer stands out.
    button.DisabledFaceColour = ColumnFace;
    button.Refresh();
}

// Draws the panel into a bitmap, which OnPaint can then copy for as long as the column keeps its
// size. The pen is centred on the outline, so only about half of its 10 pixels falls inside the
// picture.
wxBitmap PanelPicture(const wxSize& size)
{
    wxBitmap picture(size, 32);
    wxMemoryDC dc(picture);
    dc.SetBrush(wxBrush(PanelFill));
    dc.SetPen(wxPen(PanelFrame, 10));
    dc.DrawRectangle(wxPoint(0, 0), size);
    return picture;
}

} // namespace

// The parent and id passed in are not used: the dialog is made without a parent. The base class
// creates the controls, so they exist when the body begins.
LoginDialog2::LoginDialog2(LoginDialogHost& host, wxWindow* /*parent*/, wxWindowID /*id*/)
    : LoginDialog3UI(nullptr), m_Host(host), m_Login(PollMilliseconds), m_Loading(PollMilliseconds),
      // Asked before any click: the transfer library's first answer to it
      // loads its directory service's plug-ins, milliseconds of the GUI
      // thread that a login would wait for.
      m_UserAgent(curl_version())
{
    SetWindowStyleFlag(GetWindowStyleFlag() & ~(wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                                wxMAXIMIZE_BOX | wxCLOSE_BOX));

    m_LogTarget = new KXLogTarget(m_LogText);
    // wxLog gives the previous target back without deleting it; the destructor puts it in place
    // again.
    m_PreviousLogTarget = wxLog::SetActiveTarget(m_LogTarget);
    m_BannerBitmap->Hide();

    {
        // A missing picture causes no log message; OnPaint then fills the left part with
        // PanelFill.
        wxLogNull quiet;
        m_Background.LoadFile("login-00.png", wxBITMAP_TYPE_PNG);
    }

    SetDoubleBuffered(true);
    // LoadBannerPicture scales to the banner control's current size, so the sizer has to lay out
    // the window before the picture is loaded.
    GetSizer()->Fit(this);
    LoadBannerPicture("login-01.png", wxIMAGE_QUALITY_HIGH);
    SetClientSize(wxSize(960, 600));
    Layout();

    const wxString defaultUser = m_Host.GetConfig().Get().m_DefaultUser;
    if (!defaultUser.empty())
    {
        m_UserText->ChangeValue(defaultUser);
        // With the user already filled in, the password is the next thing to type.
        m_PasswordText->SetFocus();
    }
    else
    {
        m_UserText->SetFocus();
    }
    DeriveServerIndex();

    m_BannerTimer.Start(BannerMilliseconds);
    m_LauncherTimer.Start(LauncherDelayMilliseconds);

    // Taken after Layout, which has given the column its size.
    m_PanelBitmap = PanelPicture(m_RightColumn->GetSize());
    m_WaitDlg = new WaitDlgUI(this);

    ApplyLook(*m_LoginButton, LoginLook);
    for (CustomButton* button : {m_CancelButton, m_SettingsButton, m_ForgotPasswordButton})
        ApplyLook(*button, PlainLook);
    m_UserText->SetHint(_("User ID"));
    m_PasswordText->SetHint(_("Password"));
}

LoginDialog2::~LoginDialog2()
{
    // The timers stop first, so that no handler can begin anything new while the rest is taken
    // down.
    for (wxTimer* timer : {&m_BannerTimer, &m_LauncherTimer, &m_AutoLoginTimer})
        timer->Stop();
    // The loading's steps write through the host's concerns: they end here,
    // while everything they use still lives.
    m_Loading.Cancel();
    m_Login.Cancel();
    delete m_WaitDlg;
    // Put back only if no other target has been installed since. The target writes into m_LogText,
    // so it has to be out of use before the base class destroys that control.
    if (wxLog::GetActiveTarget() == m_LogTarget)
        wxLog::SetActiveTarget(m_PreviousLogTarget);
    delete m_LogTarget;
}

// Fills both fields and logs in 500 ms later, as a click would. Nothing is checked here: an empty
// password is caught in DoLogin, and a reply to an earlier attempt stops the timer.
void LoginDialog2::StartAutoLogin(const wxString& user, const wxString& password)
{
    m_UserText->ChangeValue(user);
    m_PasswordText->ChangeValue(password);
    m_AutoLoginTimer.StartOnce(AutoLoginMilliseconds);
}

// Fixes the user for this login. EnableLoginInput leaves the user field out, so it stays disabled
// through failed attempts, while DoLogin still reads it.
void LoginDialog2::PrepareRelogin()
{
    m_UserText->Disable();
    m_LoginButton->SetFocus();
}

void LoginDialog2::OnEraseBackground(wxEraseEvent& /*event*/)
{
    // OnPaint covers every pixel; erasing first would only flicker.
}

void LoginDialog2::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC paintDc(this);
    // The shades have an alpha value, which this context blends with what is already drawn.
    wxGCDC dc(paintDc);

    const wxRect left(m_LeftPart->GetPosition(), m_LeftPart->GetSize());
    if (m_Background.IsOk())
    {
        // The scaled bitmap is kept until the left part changes its size. Each scaling starts from
        // m_Background, so repeated changes do not blur the picture further.
        if (!m_BackgroundBitmap.IsOk() || m_BackgroundBitmap.GetSize() != left.GetSize())
        {
            wxImage picture = m_Background;
            if (picture.GetSize() != left.GetSize())
                picture.Rescale(left.width, left.height, wxIMAGE_QUALITY_HIGH);
            m_BackgroundBitmap = wxBitmap(picture);
        }
        dc.DrawBitmap(m_BackgroundBitmap, 0, 0, true);
    }
    else
    {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(PanelFill));
        dc.DrawRectangle(left);
    }

    const wxRect column(m_RightColumn->GetPosition(), m_RightColumn->GetSize());
    if (m_PanelBitmap.GetSize() != column.GetSize())
        m_PanelBitmap = PanelPicture(column.GetSize());
    dc.DrawBitmap(m_PanelBitmap, column.GetTopLeft());

    const wxRect header = m_HeaderArea->GetRect();
    // The layers depend on this order: the panel, the dark shade over the whole column, the blue
    // one over the header, and the text last.
    dc.SetPen(wxPen(Shade));
    dc.SetBrush(wxBrush(Shade));
    dc.DrawRoundedRectangle(column, 5);
    dc.SetPen(wxPen(HeaderShade));
    dc.SetBrush(wxBrush(HeaderShade));
    dc.DrawRoundedRectangle(header, 5);

    dc.SetBackgroundMode(wxTRANSPARENT);
    dc.SetTextForeground(LabelText);
    dc.SetFont(GetFont());
    dc.DrawText(_("User Login"), header.GetTopLeft() + wxPoint(10, 10));

    // The labels in the plain weight: the bold one does not fit the column
    // in the wider fallback fonts.
    dc.SetFont(DialogFont(false));
    wxRendererNative& renderer = wxRendererNative::Get();
    const wxSize box = renderer.GetCheckBoxSize(this);
    // The check box and the radio marks use one size, so their labels line up: a box 16 pixels
    // wide puts them 21 pixels in.
    const int labelIndent = box.x + 5;

    const wxRect check = m_CheckArea->GetRect();
    // Read at each painting, so OnLeftUp has only to change the value and refresh.
    const bool idleLogout = m_Host.GetConfig().Get().m_LogoutAfterIdle;
    renderer.DrawCheckBox(this, dc, wxRect(check.GetTopLeft() + wxPoint(2, 2), box),
                          idleLogout ? int(wxCONTROL_CHECKED) : 0);
    dc.DrawText(_("Logout PIN after 5 minutes Idle"), check.x + labelIndent, check.y);

    const wxRect servers = m_ServerArea->GetRect();
    // OnLeftUp divides the area by the same third, so that the marks and the rows that can be
    // clicked agree. With a height of 90 the rows begin 0, 30 and 60 pixels down.
    const int third = servers.height / 3;
    const wxString labels[] = {_("Main Server"), _("Backup Server"), _("Backup Server 2")};
    for (int i = 0; i < 3; ++i)
    {
        const int top = servers.y + i * third;
        renderer.DrawRadioBitmap(this, dc, wxRect(wxPoint(servers.x + 2, top + 2), box),
                                 i == m_ServerIndex ? int(wxCONTROL_CHECKED) : 0);
        dc.DrawText(labels[i], servers.x + labelIndent, i == 0 ? servers.y : top + 2);
    }

    const wxRect version = m_VersionArea->GetRect();
    dc.SetTextForeground(VersionText);
    dc.DrawText(ClientVersion, version.x, version.y + 20);
}

void LoginDialog2::OnLeftUp(wxMouseEvent& event)
{
    const wxPoint at = event.GetPosition();
    // The check box and the radio marks are only painted, so a click is matched against their
    // areas here.
    if (m_CheckArea->GetRect().Contains(at))
    {
        // This changes the values in memory; DoLogin calls WriteConfig later.
        m_Host.GetConfig().Update([](AppConfig::Values& values)
                                  { values.m_LogoutAfterIdle = !values.m_LogoutAfterIdle; });
        Refresh();
        return;
    }
    const wxRect servers = m_ServerArea->GetRect();
    if (servers.Contains(at))
    {
        // The lower bound of 1 avoids a division by zero in an area less than three pixels high,
        // and the upper limit of 2 takes in the pixels the division leaves over: with a height of
        // 100 a third is 33, and a click 99 pixels down gives 3, which becomes 2.
        const int third = std::max(servers.height / 3, 1);
        m_ServerIndex = std::min((at.y - servers.y) / third, 2);
        Refresh();
    }
}

void LoginDialog2::OnBannerLeftUp(wxMouseEvent& /*event*/)
{
    const std::map<int, BannerItem>& banners = m_Host.GetDisplay().GetLoginBanners();
    // The index is a position in the map's order, not a key, and it can lie outside the map when
    // no banner has been chosen yet or the list has become shorter.
    if (m_BannerIndex < 0 || m_BannerIndex >= static_cast<int>(banners.size()))
        return;
    // The link comes from a downloaded list: only a web page may open.
    OpenWebLink(std::next(banners.begin(), m_BannerIndex)->second.Target);
}

void LoginDialog2::OnPasswordEnter(wxCommandEvent& /*event*/)
{
    Login();
}

void LoginDialog2::OnLoginClick(wxCommandEvent& /*event*/)
{
    Login();
}

void LoginDialog2::OnAutoLoginTimer(wxTimerEvent& /*event*/)
{
    m_AutoLoginTimer.Stop();
    Login();
}

void LoginDialog2::OnAffirm()
{
    // A disabled button means that an attempt is under way.
    if (m_LoginButton->IsEnabled())
        Login();
}

// The input is disabled before DoLogin runs. DoLogin enables it again when the password is empty;
// when it returns because another attempt is out, the end of that attempt does so.
void LoginDialog2::Login()
{
    NoteMilestone("login-click");
    EnableLoginInput(false);
    DoLogin();
}

void LoginDialog2::DoLogin()
{
    // An attempt already out (a second click, the automatic login) leaves
    // it, its settings and its outcome alone.
    if (m_Login.IsBusy() || m_Loading.IsBusy())
        return;
    AppConfig& config = m_Host.GetConfig();
    Servers& servers = m_Host.GetServers();
    // A null host means the index names no fixed server, and the configured one stays.
    if (const char* host = LoginServerChoice::HostOfServerIndex(m_ServerIndex))
        config.Update([host](AppConfig::Values& values) { values.m_Server = wxString::FromUTF8(host); });
    // Has to come before servers.Get() below, so that the request goes to the server just chosen.
    ApplyServerSettings(config.Get(), servers);
    m_Host.WriteConfig();

    m_LoginSucceeded = false;
    const std::string user = m_UserText->GetValue().utf8_string();
    wxString password = m_PasswordText->GetValue();
    // Only the right end is trimmed, so leading blanks are sent as typed, while a password of
    // nothing but blanks counts as empty.
    password.Trim(true);
    if (password.empty())
    {
        ModalPrompt::ShowMessage(_("Please input password"), _("Error"), wxOK | wxCENTRE, this);
        EnableLoginInput(true);
        return;
    }
    const ServerSettings settings = servers.Get();
    const Session::Device device = m_Host.GetSession().GetDevice();
    // Everything the worker needs is set between Prepare and Start, before it runs.
    thread_wrapper::login3thread& worker = m_Login.Prepare();
    worker.m_UserAgent = m_UserAgent;
    worker.m_Url = settings.SecureUrl(settings.m_DataURL) + "?request=login3";
    worker.SetLogin(user, password.utf8_string(), device.m_DeviceId, device.m_DeviceGivenName,
                    device.m_DeviceBrand, device.m_DeviceModel, device.m_OsVersion);
    worker.m_Transfer = servers.GetTransfer();
    m_Login.Start([this](int status, const std::string&) { OnLoginReply(status); });
    m_WaitDlg->SetStep(wxEmptyString);
    m_WaitDlg->CentreOnParent();
    m_WaitDlg->Show();
}

void LoginDialog2::OnLoginReply(int status)
{
    NoteMilestone("login-reply");
    // An automatic login still pending would start a second attempt once this
    // one is through.
    m_AutoLoginTimer.Stop();
    Session& session = m_Host.GetSession();
    SessionState state = SessionState::LoggedOut;
    if (status == 200)
    {
        const thread_wrapper::login3thread& reply = m_Login.Get();
        state = static_cast<SessionState>(SessionRequests::ReadLoginReply(
            session, reply.m_Response, reply.m_Cookies, reply.m_User, reply.m_JSessionId));
        // Straight in: the loading goes on with the input held and the wait
        // box up, the dialog not drawn once more in between, which the
        // loading's end would wait for on a busy machine.
        if (state == SessionState::LoggedIn)
        {
            RunSuccessSteps();
            return;
        }
    }
    // Done before any box or prompt opens, so that the dialog behind it no longer looks busy.
    // RunSuccessSteps disables the input and shows the wait box again where the login goes on.
    EnableLoginInput(true);
    m_WaitDlg->Hide();
    if (status != 200)
    {
        ModalPrompt::ShowMessage(_("Try Again"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
        return;
    }

    switch (state)
    {
    // The login already holds, so the loading follows whatever the prompt's answer. After an
    // expired password or a first use it does not: the user has to log in again.
    case SessionState::PasswordChangeAdvised:
        ShowPasswordPrompt<PasswordAlmostExpiredDlg>(_("Password Hampir Kadaluarsa"));
        RunSuccessSteps();
        break;
    case SessionState::PasswordExpired:
        ShowPasswordPrompt<PasswordExpiredDlg>(_("Password Kadaluarsa"));
        break;
    case SessionState::FirstUse:
        ShowPasswordPrompt<NewUserPasswordPrompt>(_("Selamat Datang di TIKO"));
        break;
    case SessionState::SecondFactorDevice:
    case SessionState::SecondFactorDelivery:
    {
        const AppConfig::Values settings = m_Host.GetConfig().Get();
        // Only OK completes the login; after any other answer the dialog stays, ready for another
        // attempt.
        if (MFADialog::Run(this, m_Host.GetServers(), session,
                           {settings.m_DataUpdateUrl.utf8_string(),
                            settings.m_CustomerServicePhone.utf8_string()}) == wxID_OK)
            RunSuccessSteps();
        break;
    }
    default:
        if (const std::string message = session.GetMessage(); !message.empty())
            ModalPrompt::ShowMessage(wxString::FromUTF8(message), _("Message"), wxOK | wxCENTRE, this);
        break;
    }
}

// One function for the prompt classes that are built from the same four arguments. The inner block
// destroys the prompt before the password field is touched.
template <typename Prompt>
int LoginDialog2::ShowPasswordPrompt(const wxString& title)
{
    int code = wxID_CANCEL;
    {
        Prompt prompt(this, m_Host.GetServers(), m_Host.GetSession(), title);
        prompt.CentreOnParent();
        code = prompt.ShowPrompt();
    }
    // The prompt ends with OK only after the server took a new password: the
    // old one is of no use any more and must not wait in the field for the
    // next login (the dialog lives for the whole run).
    if (code == wxID_OK)
        m_PasswordText->ChangeValue(wxEmptyString);
    return code;
}

void LoginDialog2::RunSuccessSteps()
{
    // Set before the loading begins; AbandonLogin takes it back when the loading is cancelled.
    m_LoginSucceeded = true;
    const wxString user = m_UserText->GetValue();
    m_Host.GetConfig().Update([&user](AppConfig::Values& values) { values.m_DefaultUser = user; });

    // The loading may take as long as its transfers do: the dialog stays
    // alive meanwhile, says what is loading and can still be cancelled.
    EnableLoginInput(false);
    // Unlike the login request, the loading holds these two buttons as well, so both OnLoadingDone
    // and AbandonLogin have to enable them again.
    m_SettingsButton->Disable();
    m_ForgotPasswordButton->Disable();
    m_Loading.Prepare().SetSteps(m_Host.LoadingSteps());
    m_Loading.Start([this](int, const std::string&) { OnLoadingDone(); }, [this] { ShowLoadingStep(); });
    // Called once directly, so that the wait box has a label before the first progress call.
    ShowLoadingStep();
    m_WaitDlg->CentreOnParent();
    m_WaitDlg->Show();
}

void LoginDialog2::ShowLoadingStep()
{
    const StepSequence& loading = m_Loading.Get();
    // A negative step is shown as step 0, so GetLabel gets no index below 0.
    m_WaitDlg->SetStep(wxString::FromUTF8(loading.GetLabel(std::max(loading.GetStep(), 0))));
}

void LoginDialog2::OnLoadingDone()
{
    NoteMilestone("loading-done");
    m_WaitDlg->Hide();
    // The login holds with what did load; what did not is said, by step.
    if (const std::vector<StepSequence::Failure>& failed = m_Loading.Get().GetFailures(); !failed.empty())
    {
        wxString text = _("Not everything could be loaded after the login:");
        for (const StepSequence::Failure& failure : failed)
            text += "\n" + wxString::FromUTF8(failure.label) + ": " +
                    BoundedUtf8(failure.error, kStatusLineBounds);
        ModalPrompt::ShowMessage(text, _("Message"), wxOK | wxICON_WARNING | wxCENTRE, this);
    }
    m_Host.InitAfterLogin();
    if (m_CreateMainForm)
    {
        // Cleared so that a later login through this dialog does not create a second main form.
        m_CreateMainForm = false;
        m_Host.CreateMainForm();
    }
    m_BannerTimer.Stop();
    // The dialog outlives this login, so its controls are made ready for the next one before it
    // closes.
    EnableLoginInput(true);
    m_SettingsButton->Enable();
    m_ForgotPasswordButton->Enable();
    EndWith(wxID_OK);
}

// Ends whichever job is out and gives the controls back; with neither busy it changes nothing.
void LoginDialog2::AbandonLogin()
{
    if (!m_Login.IsBusy() && !m_Loading.IsBusy())
        return;
    // Asked before Cancel ends the loading. During the login request the flag is already false, as
    // DoLogin clears it.
    if (m_Loading.IsBusy())
        m_LoginSucceeded = false;
    m_Login.Cancel();
    m_Loading.Cancel();
    m_WaitDlg->Hide();
    EnableLoginInput(true);
    m_SettingsButton->Enable();
    m_ForgotPasswordButton->Enable();
}

void LoginDialog2::EnableLoginInput(bool enable)
{
    m_PasswordText->Enable(enable);
    m_LoginButton->Enable(enable);
}

void LoginDialog2::OnCancelClick(wxCommandEvent& /*event*/)
{
    Dismiss();
}

void LoginDialog2::OnDismiss()
{
    m_BannerTimer.Stop();
    // The jobs end before the dialog does, so that no reply is handled after it has closed.
    AbandonLogin();
    EndWith(wxCANCEL);
}

void LoginDialog2::OnShowPasswordToggle(wxCommandEvent& /*event*/)
{
    PasswordEye::Apply(*m_ShowPasswordToggle, {m_PasswordText});
}

void LoginDialog2::OnSettingsClick(wxCommandEvent& /*event*/)
{
    if (m_Host.ShowConnectionSettings(this))
    {
        // The settings may have changed the server, so the radio mark is worked out again.
        DeriveServerIndex();
        Refresh();
    }
}

void LoginDialog2::OnForgotPasswordClick(wxCommandEvent& /*event*/)
{
    PasswordResetDlg2 reset(this, m_Host.GetServers(), m_Host.GetSession());
    reset.ShowPrompt();
}

// Shows a banner as soon as the list has arrived by making a tick by hand, instead of waiting up
// to five seconds for the next one. It does nothing once the timer is stopped or while a banner is
// already shown.
void LoginDialog2::ShowArrivedBanners()
{
    if (!m_BannerTimer.IsRunning() || m_BannerBitmap->IsShown())
        return;
    wxTimerEvent tick(m_BannerTimer);
    OnBannerTimer(tick);
}

void LoginDialog2::OnBannerTimer(wxTimerEvent& /*event*/)
{
    const std::map<int, BannerItem>& banners = m_Host.GetDisplay().GetLoginBanners();
    const int count = static_cast<int>(banners.size());
    // With three banners the index runs 0, 1, 2 and then back to 0. The check against the current
    // count also covers a list that has become shorter since the last tick; for an empty list the
    // index becomes 0 and no picture is looked up.
    ++m_BannerIndex;
    if (m_BannerIndex >= count)
        m_BannerIndex = 0;
    if (count > 0)
    {
        m_BannerBitmap->Show();
        LoadBannerPicture(wxString::FromUTF8(std::next(banners.begin(), m_BannerIndex)->second.ImageFile),
                          wxIMAGE_QUALITY_NORMAL);
    }
    else
    {
        m_BannerBitmap->Hide();
    }
    Refresh();
}

void LoginDialog2::LoadBannerPicture(const wxString& file, wxImageResizeQuality quality)
{
    wxLogNull quiet;
    wxImage picture;
    // An unreadable file leaves the picture shown before in place.
    if (!picture.LoadFile(file, wxBITMAP_TYPE_ANY) || !picture.IsOk())
        return;
    const wxSize size = m_BannerBitmap->GetSize();
    // Stretched to the control's size without keeping the picture's proportions.
    if (picture.GetSize() != size)
        picture.Rescale(size.x, size.y, quality);
    m_BannerBitmap->SetBitmap(wxBitmap(picture));
}

void LoginDialog2::OnLauncherTimer(wxTimerEvent& /*event*/)
{
    // The timer was started as a repeating one, so it is stopped here to make the swap run once.
    m_LauncherTimer.Stop();
    SwapStagedLauncher(".");
}

// Turns the configured host back into a row for OnPaint to mark; an index outside 0 to 2 leaves
// all three rows unmarked.
void LoginDialog2::DeriveServerIndex()
{
    m_ServerIndex = LoginServerChoice::ServerIndexOfHost(m_Host.GetConfig().Get().m_Server.utf8_string());
}
