#include "app/MainForm.h"

#include <wx/intl.h>
#include <wx/toolbar.h>

#include "app/MainFormHost.h"
#include "app/ScaledAnimationCtrl.h"
#include "app/core/AppConfig.h"
#include "engine/ClientVersion.h"
#include "engine/TIKOProClass.h"
#include "engine/display/Display.h"
#include "engine/session/SessionRequests.h"
#include "ui/ModalPrompt.h"

namespace
{
constexpr int LogoutPollMilliseconds = 50;
} // namespace

MainForm::MainForm(MainFormHost& host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                   const wxSize& size)
    : wxFrame(parent, id, "TIKO Pro", pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL), m_Host(host),
      m_Logout(LogoutPollMilliseconds)
{
    // The tool bar is part of the frame but not of its client area: it must
    // be in place before the configured client size is applied, or the size
    // read back at the end (EndSession) comes out shorter by its height.
    CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    ShowTickerBanners();
    SetClientSize(766, 480);
    SetMinSize(wxSize(640, 480));
    Centre(wxBOTH);
    SetTitle(wxString("TIKO Pro ") + (m_Host.IsSyariahUser() ? "Syariah " : "") + ClientVersion);

    if (m_Host.GetConfig().Get().m_Status == 1)
    {
        Maximize();
    }
    else
    {
        SetClientSize(size);
        Move(pos);
    }
    Bind(wxEVT_CLOSE_WINDOW, &MainForm::OnClose, this);
}

void MainForm::ShowTickerBanners()
{
    wxToolBar* toolBar = GetToolBar();
    const bool syariahUser = m_Host.IsSyariahUser();
    const std::map<int, wxAnimation>& animations = m_Host.GetTickerAnimations();
    int index = 0;
    for (const auto& [key, banner] : m_Host.GetEngine().GetDisplay().GetTickerBanners())
    {
        const int id = index++;
        const auto animation = animations.find(key);
        // Sharia 1: syariah accounts only; 0: the others only; -1: everybody.
        const bool audience = syariahUser ? banner.Sharia != 0 : banner.Sharia != 1;
        if (animation == animations.end() || !animation->second.IsOk() || !audience ||
            toolBar->FindControl(id) != nullptr)
            continue;
        auto* control = new ScaledAnimationCtrl(toolBar, id, wxNullAnimation, wxDefaultPosition,
                                                wxDefaultSize, wxBORDER_NONE);
        control->SetMaxSize(wxSize(140, 40));
        control->SetScale(0.375);
        toolBar->AddControl(control, wxEmptyString);
        control->SetBackgroundColour(wxColour(static_cast<unsigned long>(banner.BackColour)));
        control->SetAnimation(animation->second);
        // Setting the animation takes its unscaled size; the tool bar's
        // place for a banner is no bigger than the maximum.
        wxSize size = control->GetSize();
        size.DecTo(control->GetMaxSize());
        control->SetSize(size);
        control->Play();
    }
    toolBar->Realize();
}

MainForm::~MainForm()
{
    m_Host.OnMainFormDestroyed();
}

void MainForm::OnClose(wxCloseEvent& event)
{
    if (!event.CanVeto())
    {
        EndSession();
        return;
    }
    event.Veto();
    QuitApplication();
}

void MainForm::QuitApplication()
{
    if (ModalPrompt::ShowMessage(_("Are you sure?"), _("Quit?"), wxYES_NO | wxCENTRE, this) == wxYES)
        EndSession();
}

void MainForm::EndSession()
{
    if (m_Ending)
        return;
    m_Ending = true;
    const bool maximised = IsMaximized();
    const wxPoint position = GetPosition();
    const wxSize size = GetClientSize();
    m_Host.GetConfig().Update(
        [&](AppConfig::Values& values)
        {
            values.m_Status = maximised ? 1 : 0;
            values.m_PosX = position.x;
            values.m_PosY = position.y;
            values.m_SizeX = size.x;
            values.m_SizeY = size.y;
        });
    // Out of sight at once: a server that is slow to answer the logout must
    // not look like a window that hangs, and the program ends within the
    // bound whatever it does.
    Hide();
    TIKOProClass& engine = m_Host.GetEngine();
    m_Logout.Prepare().SetSteps({{"logout", [&engine](const std::atomic<bool>& stop)
                                  {
                                      SessionRequests::Logout(engine.GetServers(), engine.GetSession(),
                                                              LogoutBound, &stop);
                                  }}});
    m_Logout.Start([this](int, const std::string&) { Destroy(); });
}
