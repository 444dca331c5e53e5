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

#include "app/core/AppConfig.h"
#include "engine/ClientVersion.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/servers/ServerSettings.h"
#include "engine/servers/Servers.h"
#include "engine/session/Session.h"
#include "login/KXLogTarget.h"
#include "login/LoginDialogHost.h"
#include "login/MFADialog.h"
#include "login/PasswordEye.h"
#include "login/PasswordPrompt.h"
#include "login/PasswordResetDlg2.h"
#include "login/WaitDlgUI.h"
#include "login/core/LauncherSwap.h"
#include "login/core/LoginServerChoice.h"
#include "ui/CustomButton.h"
#include "ui/ModalPrompt.h"
#include "ui/core/WebLink.h"

namespace
{
using Worker = thread_wrapper::login3thread;

const wxColour PanelFill(10, 48, 83);
const wxColour PanelFrame(105, 48, 83);
/// The panel under the column's translucent shade, for what sits on it.
const wxColour ColumnFace(6, 29, 50);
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
    button.DisabledFaceColour = ColumnFace;
    button.Refresh();
}

wxBitmap PanelPicture(const wxSize& size)
{
    wxBitmap picture(size, 32);
    wxMemoryDC dc(picture);
    dc.SetBrush(wxBrush(PanelFill));
    dc.SetPen(wxPen(PanelFrame, 10));
    dc.DrawRectangle(wxPoint(0, 0), size);
    return picture;
}

bool IsDone(const Worker& worker)
{
    const int state = worker.GetState();
    return state == Worker::Done || state == Worker::DoneAlt;
}
} // namespace

LoginDialog2::LoginDialog2(LoginDialogHost& host, wxWindow* /*parent*/, wxWindowID /*id*/)
    : LoginDialog3UI(nullptr), m_Host(host)
{
    SetWindowStyleFlag(GetWindowStyleFlag() & ~(wxRESIZE_BORDER | wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                                wxMAXIMIZE_BOX | wxCLOSE_BOX));

    m_LogTarget = new KXLogTarget(m_LogText);
    m_PreviousLogTarget = wxLog::SetActiveTarget(m_LogTarget);
    m_BannerBitmap->Hide();

    {
        wxLogNull quiet;
        m_Background.LoadFile("login-00.png", wxBITMAP_TYPE_PNG);
    }

    SetDoubleBuffered(true);
    GetSizer()->Fit(this);
    LoadBannerPicture("login-01.png", wxIMAGE_QUALITY_HIGH);
    SetClientSize(wxSize(960, 600));
    Layout();

    const wxString defaultUser = m_Host.GetConfig().Get().m_DefaultUser;
    if (!defaultUser.empty())
    {
        m_UserText->ChangeValue(defaultUser);
        m_PasswordText->SetFocus();
    }
    else
    {
        m_UserText->SetFocus();
    }
    DeriveServerIndex();

    m_BannerTimer.Start(BannerMilliseconds);
    m_LauncherTimer.Start(LauncherDelayMilliseconds);

    m_PanelBitmap = PanelPicture(m_RightColumn->GetSize());
    m_LoginWorker->m_UserAgent = curl_version();
    m_WaitDlg = new WaitDlgUI(this);

    ApplyLook(*m_LoginButton, LoginLook);
    for (CustomButton* button : {m_CancelButton, m_SettingsButton, m_ForgotPasswordButton})
        ApplyLook(*button, PlainLook);
    m_UserText->SetHint(_("User ID"));
    m_PasswordText->SetHint(_("Password"));
    Bind(wxEVT_CLOSE_WINDOW, &LoginDialog2::OnClose, this);
}

LoginDialog2::~LoginDialog2()
{
    for (wxTimer* timer : {&m_BannerTimer, &m_LauncherTimer, &m_LoginPollTimer, &m_AutoLoginTimer})
        timer->Stop();
    delete m_WaitDlg;
    if (wxLog::GetActiveTarget() == m_LogTarget)
        wxLog::SetActiveTarget(m_PreviousLogTarget);
    delete m_LogTarget;
}

void LoginDialog2::StartAutoLogin(const wxString& user, const wxString& password)
{
    m_UserText->ChangeValue(user);
    m_PasswordText->ChangeValue(password);
    m_AutoLoginTimer.StartOnce(AutoLoginMilliseconds);
}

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
    wxGCDC dc(paintDc);

    const wxRect left(m_LeftPart->GetPosition(), m_LeftPart->GetSize());
    if (m_Background.IsOk())
    {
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
    const int labelIndent = box.x + 5;

    const wxRect check = m_CheckArea->GetRect();
    const bool idleLogout = m_Host.GetConfig().Get().m_LogoutAfterIdle;
    renderer.DrawCheckBox(this, dc, wxRect(check.GetTopLeft() + wxPoint(2, 2), box),
                          idleLogout ? int(wxCONTROL_CHECKED) : 0);
    dc.DrawText(_("Logout PIN after 5 minutes Idle"), check.x + labelIndent, check.y);

    const wxRect servers = m_ServerArea->GetRect();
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
    if (m_CheckArea->GetRect().Contains(at))
    {
        m_Host.GetConfig().Update([](AppConfig::Values& values)
                                  { values.m_LogoutAfterIdle = !values.m_LogoutAfterIdle; });
        Refresh();
        return;
    }
    const wxRect servers = m_ServerArea->GetRect();
    if (servers.Contains(at))
    {
        const int third = std::max(servers.height / 3, 1);
        m_ServerIndex = std::min((at.y - servers.y) / third, 2);
        Refresh();
    }
}

void LoginDialog2::OnBannerLeftUp(wxMouseEvent& /*event*/)
{
    const std::map<int, BannerItem>& banners = m_Host.GetEngine().GetDisplay().GetLoginBanners();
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

void LoginDialog2::Login()
{
    EnableLoginInput(false);
    DoLogin();
}

void LoginDialog2::DoLogin()
{
    AppConfig& config = m_Host.GetConfig();
    TIKOProClass& engine = m_Host.GetEngine();
    if (const char* host = LoginServerChoice::HostOfServerIndex(m_ServerIndex))
        config.Update([host](AppConfig::Values& values) { values.m_Server = wxString::FromUTF8(host); });
    ApplyServerSettings(config.Get(), engine.GetServers());
    m_Host.WriteConfig();

    m_LoginSucceeded = false;
    const std::string user = m_UserText->GetValue().utf8_string();
    wxString password = m_PasswordText->GetValue();
    password.Trim(true);
    if (password.empty())
    {
        ModalPrompt::ShowMessage(_("Please input password"), _("Error"), wxOK | wxCENTRE, this);
        EnableLoginInput(true);
        return;
    }
    if (m_LoginWorker->GetState() != Worker::Idle)
        return;

    const TIKOProClass::ServerSettings servers = engine.GetServerSettings();
    const Session::Device device = engine.GetSession().GetDevice();
    m_LoginWorker->m_Url = servers.SecureUrl(servers.m_DataURL) + "?request=login3";
    m_LoginWorker->SetLogin(user, password.utf8_string(), device.m_DeviceId, device.m_DeviceGivenName,
                            device.m_DeviceBrand, device.m_DeviceModel, device.m_OsVersion);
    m_LoginWorker->m_Transfer = engine.GetTransferSettings();
    // A worker that cannot start reports done with these: a failed transfer.
    m_LoginWorker->m_Code = 0;
    m_LoginWorker->m_Response.clear();
    m_LoginWorker->Start();
    m_LoginPollTimer.Start(PollMilliseconds);
    m_WaitDlg->CentreOnParent();
    m_WaitDlg->Show();
}

void LoginDialog2::OnLoginPollTimer(wxTimerEvent& /*event*/)
{
    if (!IsDone(*m_LoginWorker))
        return;
    m_LoginPollTimer.Stop();
    if (FinishAbandonedLogin())
        return;
    if (m_LoginWorker->m_Code == 200)
    {
        CallAfter(&LoginDialog2::OnLoginReply);
        return;
    }
    EnableLoginInput(true);
    m_WaitDlg->Hide();
    m_LoginWorker->TryFinish();
    ModalPrompt::ShowMessage(_("Try Again"), wxMessageBoxCaptionStr, wxOK | wxCENTRE, this);
}

void LoginDialog2::OnLoginReply()
{
    if (FinishAbandonedLogin())
        return;
    EnableLoginInput(true);
    m_WaitDlg->Hide();
    TIKOProClass& engine = m_Host.GetEngine();
    const auto state =
        static_cast<SessionState>(engine.ProcessLoginV3(m_LoginWorker->m_Response, m_LoginWorker->m_Cookies,
                                                        m_LoginWorker->m_User, m_LoginWorker->m_JSessionId));
    m_LoginWorker->TryFinish();

    switch (state)
    {
    case SessionState::LoggedIn:
        RunSuccessSteps();
        break;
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
        if (MFADialog::Run(this, engine,
                           {settings.m_DataUpdateUrl.utf8_string(),
                            settings.m_CustomerServicePhone.utf8_string()}) == wxID_OK)
            RunSuccessSteps();
        break;
    }
    default:
        if (const std::string message = engine.GetSession().GetMessage(); !message.empty())
            ModalPrompt::ShowMessage(wxString::FromUTF8(message), _("Message"), wxOK | wxCENTRE, this);
        break;
    }
}

template <typename Prompt>
int LoginDialog2::ShowPasswordPrompt(const wxString& title)
{
    int code = wxID_CANCEL;
    {
        Prompt prompt(this, wxID_ANY, title);
        prompt.CentreOnParent();
        code = ModalPrompt::ShowModal(prompt);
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
    m_LoginSucceeded = true;
    m_FinishingLogin = true;
    const wxString user = m_UserText->GetValue();
    m_Host.GetConfig().Update([&user](AppConfig::Values& values) { values.m_DefaultUser = user; });
    m_Host.InitAfterLogin();
    if (m_CreateMainForm)
    {
        m_CreateMainForm = false;
        m_Host.CreateMainForm();
    }
    m_BannerTimer.Stop();
    m_FinishingLogin = false;
    ModalPrompt::EndDialog(*this, wxID_OK);
}

void LoginDialog2::AbandonLogin()
{
    if (m_LoginWorker->GetState() == Worker::Idle)
        return;
    m_LoginWorker->Cancel();
    m_LoginAbandoned = true;
    m_WaitDlg->Hide();
    EnableLoginInput(true);
}

bool LoginDialog2::FinishAbandonedLogin()
{
    if (!m_LoginAbandoned)
        return false;
    m_LoginAbandoned = false;
    m_LoginWorker->TryFinish();
    // A click while the abandoned request was ending found the worker busy
    // and left the fields disabled.
    EnableLoginInput(true);
    return true;
}

void LoginDialog2::EnableLoginInput(bool enable)
{
    m_PasswordText->Enable(enable);
    m_LoginButton->Enable(enable);
}

void LoginDialog2::OnCancelClick(wxCommandEvent& /*event*/)
{
    m_BannerTimer.Stop();
    AbandonLogin();
    ModalPrompt::EndDialog(*this, wxCANCEL);
}

void LoginDialog2::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        event.Skip();
        return;
    }
    // Closed by the window manager: the same as "Cancel".
    wxCommandEvent cancel;
    OnCancelClick(cancel);
}

void LoginDialog2::OnShowPasswordToggle(wxCommandEvent& /*event*/)
{
    PasswordEye::Apply(*m_ShowPasswordToggle, {m_PasswordText});
}

void LoginDialog2::OnSettingsClick(wxCommandEvent& /*event*/)
{
    if (m_Host.ShowConnectionSettings(this))
    {
        DeriveServerIndex();
        Refresh();
    }
}

void LoginDialog2::OnForgotPasswordClick(wxCommandEvent& /*event*/)
{
    PasswordResetDlg2 reset(this);
    ModalPrompt::ShowModal(reset);
}

void LoginDialog2::OnBannerTimer(wxTimerEvent& /*event*/)
{
    const std::map<int, BannerItem>& banners = m_Host.GetEngine().GetDisplay().GetLoginBanners();
    const int count = static_cast<int>(banners.size());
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
    if (!picture.LoadFile(file, wxBITMAP_TYPE_ANY) || !picture.IsOk())
        return;
    const wxSize size = m_BannerBitmap->GetSize();
    if (picture.GetSize() != size)
        picture.Rescale(size.x, size.y, quality);
    m_BannerBitmap->SetBitmap(wxBitmap(picture));
}

void LoginDialog2::OnLauncherTimer(wxTimerEvent& /*event*/)
{
    m_LauncherTimer.Stop();
    SwapStagedLauncher(".");
}

void LoginDialog2::DeriveServerIndex()
{
    m_ServerIndex = LoginServerChoice::ServerIndexOfHost(m_Host.GetConfig().Get().m_Server.utf8_string());
}
