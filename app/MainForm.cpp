#include "MainForm.h"

#include <wx/intl.h>

#include "AppConfig.h"
#include "ClientVersion.h"
#include "MainFormHost.h"
#include "ModalPrompt.h"
#include "TIKOProClass.h"

MainForm::MainForm(MainFormHost& host, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                   const wxSize& size)
    : wxFrame(parent, id, "TIKO Pro", pos, size, wxDEFAULT_FRAME_STYLE | wxTAB_TRAVERSAL), m_Host(host)
{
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
    // The logout waits for the trading server; the window goes out of sight
    // first so that a slow answer does not look like a hang.
    Hide();
    m_Host.GetEngine().Logout();
    Destroy();
}
